// The handling of reports, against the real player store and the real
// library behind its provider.
import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { PlayerReport } from "../../../player-page/protocol/playerProtocol";
import { EMPTY_LIBRARY, LibraryProvider, useLibrary } from "../../library";
import { autoplayAllowed, setAutoplay, setSleepTimer } from "../autoplay/autoplayState";
import { currentPosition, getPlayerState, loadVideo, setPlaybackRate, stopPlayer } from "../core/playerState";
import { handlePlayerReport } from "./handlePlayerReport";

const NOW = 1_000_000;
const video = { id: "vid-1", youtubeId: "abcdefghijk", title: "Hope", channelTitle: "Word" };

/** The library as the main window's host has it; `report` hands it a report. */
function library() {
  const { result } = renderHook(() => useLibrary(), { wrapper: LibraryProvider });
  return {
    state: () => result.current.state,
    report: (report: PlayerReport) => act(() => handlePlayerReport(report, result.current)),
  };
}

beforeEach(() => {
  // The position is read in the same instant it was reported.
  vi.useFakeTimers({ now: NOW, toFake: ["Date"] });
  stopPlayer();
  setPlaybackRate(1);
  setSleepTimer(null);
});
afterEach(() => vi.useRealTimers());

describe("handlePlayerReport", () => {
  it("ignores every report while no video is loaded", () => {
    const { state, report } = library();
    report({ type: "state", state: 1, time: 5 });
    expect(state()).toEqual(EMPTY_LIBRARY);
    expect(getPlayerState().playing).toBe(false);
  });

  it.each<[string, PlayerReport, { playing: boolean; ended: string | null; history: number; progress: unknown }]>([
    ["playing", { type: "state", state: 1, time: 12, duration: 600 }, { playing: true, ended: null, history: 1, progress: { time: 12, duration: 600 } }],
    ["buffering", { type: "state", state: 3, time: 12 }, { playing: true, ended: null, history: 0, progress: { time: 12, duration: 0 } }],
    ["paused", { type: "state", state: 2, time: 30, duration: 600 }, { playing: false, ended: null, history: 0, progress: { time: 30, duration: 600 } }],
    ["ended", { type: "state", state: 0, time: 600, duration: 600 }, { playing: false, ended: "vid-1", history: 0, progress: { time: 600, duration: 600 } }],
    ["an unknown state code", { type: "state", state: 42 }, { playing: false, ended: null, history: 0, progress: undefined }],
    ["progress, kept in whole seconds", { type: "progress", time: 61.7, duration: 600.4 }, { playing: false, ended: null, history: 0, progress: { time: 61, duration: 600 } }],
    ["progress without a usable time", { type: "progress", duration: 600 }, { playing: false, ended: null, history: 0, progress: undefined }],
  ])("%s", (_name, given, expected) => {
    const { state, report } = library();
    loadVideo(video, 0);
    report(given);
    expect(getPlayerState()).toMatchObject({ playing: expected.playing, ended: expected.ended });
    expect(state().history).toEqual(expected.history ? [{ id: "vid-1", at: NOW }] : []);
    expect(state().progress[0]).toEqual(expected.progress && { id: "vid-1", at: NOW, ...expected.progress });
    if (given.time !== undefined) expect(currentPosition()).toBe(given.time);
  });

  it("takes a reported rate snapped, and fails the player on an error", () => {
    const { report } = library();
    loadVideo(video, 0);
    report({ type: "rate", rate: 1.6 });
    expect(getPlayerState().rate).toBe(1.5);
    expect(localStorage.getItem("vm.playbackRate")).toBe("1.5");
    report({ type: "rate", rate: 1e308 });
    expect(getPlayerState().rate).toBe(2);
    report({ type: "error" });
    expect(getPlayerState()).toMatchObject({ failed: true, playing: false });
  });

  it("turns the after-this-video timer off at the end", () => {
    const { report } = library();
    setAutoplay(true);
    setSleepTimer("end");
    loadVideo(video, 0);
    report({ type: "state", state: 1 });
    expect(autoplayAllowed()).toBe(false);
    report({ type: "state", state: 0 });
    expect(autoplayAllowed()).toBe(true);
  });
});
