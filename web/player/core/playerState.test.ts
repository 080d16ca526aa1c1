// The player store's rules, on the real store (one per test file; every test
// starts from a stopped player).
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  attachSlot,
  currentPosition,
  getPlayerState,
  loadVideo,
  markEnded,
  markFailed,
  queueFullscreen,
  releaseSlot,
  seekAndPlay,
  setPlaybackRate,
  setPlayerFullscreen,
  setPlaying,
  setPosition,
  stopPlayer,
} from "./playerState";

const video = { id: "vid-1", youtubeId: "abcdefghijk", title: "Hope", channelTitle: "Word" };
const other = { id: "vid-2", youtubeId: "bcdefghijkl", title: "Faith", channelTitle: "Word" };

beforeEach(() => {
  vi.useFakeTimers({ now: 1_000_000, toFake: ["Date"] });
  stopPlayer();
  setPlaybackRate(1);
});
afterEach(() => vi.useRealTimers());

describe("loadVideo", () => {
  it("loads a new video afresh, and keeps the running one unless forced", () => {
    loadVideo(video, 42);
    const first = getPlayerState();
    expect(first).toMatchObject({ video, start: 42, playing: false, mini: false, ended: null });

    loadVideo(video, 0);
    expect(getPlayerState().nonce).toBe(first.nonce);
    expect(getPlayerState().start).toBe(42);

    loadVideo({ ...video, title: "Hope, renamed" }, 0);
    expect(getPlayerState()).toMatchObject({ nonce: first.nonce, video: { title: "Hope, renamed" } });

    loadVideo(video, 0, true);
    expect(getPlayerState()).toMatchObject({ nonce: first.nonce + 1, start: 0 });
    expect(currentPosition()).toBe(0);
  });

  it("ends the mini player and forgets the end of the previous video", () => {
    loadVideo(video, 0);
    const slot = document.createElement("div");
    attachSlot(slot, video.id);
    setPlaying(true);
    releaseSlot(slot);
    expect(getPlayerState().mini).toBe(true);
    markEnded();
    loadVideo(other, 0);
    expect(getPlayerState()).toMatchObject({ video: other, mini: false, ended: null, playing: false });
  });
});

describe("slots", () => {
  it("attaches only the slot of the loaded video", () => {
    loadVideo(video, 0);
    attachSlot(document.createElement("div"), other.id);
    expect(getPlayerState().slot).toBeNull();
    const slot = document.createElement("div");
    attachSlot(slot, video.id);
    expect(getPlayerState().slot).toBe(slot);
  });

  it.each([
    ["paused: the player stops", false, { video: null, slot: null, mini: false }],
    ["playing, no floating window here: the mini player", true, { video, slot: null, mini: true }],
  ])("releasing the slot while %s", (_name, playing, expected) => {
    loadVideo(video, 0);
    const slot = document.createElement("div");
    attachSlot(slot, video.id);
    setPlaying(playing);
    releaseSlot(document.createElement("div"));
    expect(getPlayerState().slot).toBe(slot);
    releaseSlot(slot);
    expect(getPlayerState()).toMatchObject(expected);
  });

  it("stops a playing video whose page another video's page replaced", () => {
    loadVideo(video, 0);
    const slot = document.createElement("div");
    attachSlot(slot, video.id);
    setPlaying(true);
    releaseSlot(slot, true);
    expect(getPlayerState()).toMatchObject({ video: null, slot: null, mini: false });
  });

  it("leaves the slot to its page when another video loads: that page's release then stops nothing", () => {
    loadVideo(video, 0);
    const slot = document.createElement("div");
    attachSlot(slot, video.id);
    loadVideo(video, 30, true);
    expect(getPlayerState().slot).toBe(slot);
    loadVideo(other, 12, true);
    expect(getPlayerState()).toMatchObject({ video: other, slot: null });
    setPlaying(true);
    releaseSlot(slot);
    expect(getPlayerState()).toMatchObject({ video: other, playing: true, mini: false });
  });

  it("comes up in fullscreen when the video was queued for it", async () => {
    loadVideo(video, 0);
    queueFullscreen(video.id);
    attachSlot(document.createElement("div"), video.id);
    expect(getPlayerState().fullscreen).toBe(true);
    await setPlayerFullscreen(false);
    stopPlayer();
    loadVideo(video, 0);
    attachSlot(document.createElement("div"), video.id);
    expect(getPlayerState().fullscreen).toBe(false);
  });

  it("turns fullscreen on only with a video", async () => {
    await setPlayerFullscreen(true);
    expect(getPlayerState().fullscreen).toBe(false);
    loadVideo(video, 0);
    await setPlayerFullscreen(true);
    expect(getPlayerState().fullscreen).toBe(true);
  });
});

describe("position", () => {
  it("runs on from the anchor at the rate while playing, and stands while paused", () => {
    loadVideo(video, 10);
    vi.advanceTimersByTime(5000);
    expect(currentPosition()).toBe(10);
    setPlaying(true);
    vi.advanceTimersByTime(4000);
    expect(currentPosition()).toBe(14);
    setPlaybackRate(1.5);
    setPosition(20);
    vi.advanceTimersByTime(2000);
    expect(currentPosition()).toBe(23);
    setPlaying(false);
    vi.advanceTimersByTime(9000);
    expect(currentPosition()).toBe(23);
  });

  it("ends and fails", () => {
    loadVideo(video, 0);
    setPlaying(true);
    markEnded();
    expect(getPlayerState()).toMatchObject({ ended: video.id, playing: false });
    setPlaying(true);
    expect(getPlayerState().ended).toBeNull();
    markFailed();
    expect(getPlayerState()).toMatchObject({ failed: true, playing: false, mini: false });
  });
});

describe("seekAndPlay", () => {
  it.each([
    ["no video", () => undefined, false],
    ["another video", () => loadVideo(other, 0), false],
    ["a failed player", () => (loadVideo(video, 0), markFailed()), false],
    ["this video", () => loadVideo(video, 0), true],
  ])("with %s", (_name, arrange, answer) => {
    arrange();
    expect(seekAndPlay(video.id, 95)).toBe(answer);
    expect(currentPosition()).toBe(answer ? 95 : 0);
  });
});
