// The host's handling of reports, against the real store and a library
// record changed by the library's own rules.
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { EMPTY_LIBRARY, mergeLibraries, type Library } from "../../library";
import { getAutoplayState, setAutoplay, setSleepTimer } from "../autoplay/autoplayState";
import type { PlayerReport } from "../core/playerProtocol";
import { currentPosition, getPlayerState, loadVideo, setPlaybackRate, stopPlayer } from "../core/playerState";
import { handlePlayerReport } from "./handlePlayerReport";

const video = { id: "vid-1", youtubeId: "abcdefghijk", title: "Hope", channelTitle: "Word" };

function libraryRecorder() {
  let library: Library = { ...EMPTY_LIBRARY };
  return {
    get: () => library,
    recordWatch: (id: string) => {
      library = mergeLibraries(library, { ...EMPTY_LIBRARY, history: [{ id, at: 1 }] });
    },
    setProgress: (id: string, time: number, duration: number) => {
      library = { ...library, progress: [{ id, time: Math.floor(time), duration: Math.floor(duration), at: 1 }] };
    },
  };
}

beforeEach(() => {
  // The position is read in the same instant it was reported.
  vi.useFakeTimers({ now: 1_000_000, toFake: ["Date"] });
  stopPlayer();
  setPlaybackRate(1);
  setSleepTimer(null);
});
afterEach(() => vi.useRealTimers());

describe("handlePlayerReport", () => {
  it("ignores every report while no video is loaded", () => {
    const library = libraryRecorder();
    handlePlayerReport({ type: "state", state: 1, time: 5 }, library);
    expect(library.get()).toEqual(EMPTY_LIBRARY);
    expect(getPlayerState().playing).toBe(false);
  });

  it.each<[string, PlayerReport, { playing: boolean; ended: string | null; history: number; progress: unknown }]>([
    ["playing", { type: "state", state: 1, time: 12, duration: 600 }, { playing: true, ended: null, history: 1, progress: { time: 12, duration: 600 } }],
    ["buffering", { type: "state", state: 3, time: 12 }, { playing: true, ended: null, history: 0, progress: { time: 12, duration: 0 } }],
    ["paused", { type: "state", state: 2, time: 30, duration: 600 }, { playing: false, ended: null, history: 0, progress: { time: 30, duration: 600 } }],
    ["ended", { type: "state", state: 0, time: 600, duration: 600 }, { playing: false, ended: "vid-1", history: 0, progress: { time: 600, duration: 600 } }],
    ["an unknown state code", { type: "state", state: 42 }, { playing: false, ended: null, history: 0, progress: undefined }],
    ["progress", { type: "progress", time: 61.7, duration: 600 }, { playing: false, ended: null, history: 0, progress: { time: 61, duration: 600 } }],
    ["progress without a usable time", { type: "progress", duration: 600 }, { playing: false, ended: null, history: 0, progress: undefined }],
  ])("%s", (_name, report, expected) => {
    const library = libraryRecorder();
    loadVideo(video, 0);
    handlePlayerReport(report, library);
    expect(getPlayerState()).toMatchObject({ playing: expected.playing, ended: expected.ended });
    expect(library.get().history).toHaveLength(expected.history);
    expect(library.get().progress[0]).toEqual(expected.progress && { id: "vid-1", at: 1, ...expected.progress });
    if (report.time !== undefined) expect(currentPosition()).toBe(report.time);
  });

  it("takes a reported rate snapped, and fails the player on an error", () => {
    const library = libraryRecorder();
    loadVideo(video, 0);
    handlePlayerReport({ type: "rate", rate: 1.6 }, library);
    expect(getPlayerState().rate).toBe(1.5);
    expect(localStorage.getItem("vm.playbackRate")).toBe("1.5");
    handlePlayerReport({ type: "rate", rate: 1e308 }, library);
    expect(getPlayerState().rate).toBe(2);
    handlePlayerReport({ type: "error" }, library);
    expect(getPlayerState()).toMatchObject({ failed: true, playing: false });
  });

  it("turns the after-this-video timer off at the end", () => {
    setAutoplay(true);
    setSleepTimer("end");
    loadVideo(video, 0);
    handlePlayerReport({ type: "state", state: 1 }, libraryRecorder());
    expect(getAutoplayState().sleepAt).toBe("end");
    handlePlayerReport({ type: "state", state: 0 }, libraryRecorder());
    expect(getAutoplayState().sleepAt).toBeNull();
  });
});
