import { beforeEach, describe, expect, it } from "vitest";
import type { LiveStatus, Video } from "../../catalogue";
import { attachSlot, getPlayerState, loadVideo, setPlayerFullscreen, stopPlayer, takeQueuedPlay } from "../core/playerState";
import {
  advanceTo,
  chooseNextVideo,
  countdownStart,
  countdownStep,
  endedInPage,
  enterChain,
  leftInChain,
  type CountdownChoice,
  type NextChoice,
} from "./upNext";

const video = (id: string, liveStatus: LiveStatus = "none") => ({ id, liveStatus, title: id }) as Video;
const choice = (change: Partial<NextChoice>): NextChoice => ({
  video: video("a"),
  playlist: null,
  related: [],
  skip: () => false,
  playlistUrl: (id, list) => `/watch/${id}?list=${list}`,
  watchUrl: (id) => `/watch/${id}`,
  ...change,
});
const playlist = (index: number, ...ids: string[]) => ({ id: "pl", videos: ids.map((id) => video(id)), index });

describe("chooseNextVideo", () => {
  it.each<[string, Partial<NextChoice>, string | null]>([
    ["the next of the playlist", { playlist: playlist(0, "a", "b"), related: [video("r")] }, "/watch/b?list=pl"],
    ["none at the end of the playlist, related or not", { playlist: playlist(1, "x", "a"), related: [video("r")] }, null],
    ["the first related when not in the playlist", { playlist: playlist(-1, "x", "y"), related: [video("r1"), video("r2")] }, "/watch/r1"],
    ["the first related without a playlist", { related: [video("r1")] }, "/watch/r1"],
    ["related streams and scheduled videos are passed over", { related: [video("l", "live"), video("u", "upcoming"), video("c", "completed")] }, "/watch/c"],
    ["videos already left are passed over", { related: [video("b"), video("c")], skip: (id) => id === "b" }, "/watch/c"],
    ["none when nothing qualifies", { related: [video("l", "live")] }, null],
    ["a completed stream has a next video", { video: video("a", "completed"), related: [video("r")] }, "/watch/r"],
    ["a live video has none", { video: video("a", "live"), related: [video("r")] }, null],
    ["an upcoming video has none", { video: video("a", "upcoming"), playlist: playlist(0, "a", "b") }, null],
  ])("%s", (_name, change, url) => expect(chooseNextVideo(choice(change))?.url ?? null).toBe(url));
});

describe("endedInPage", () => {
  const slot = document.createElement("div");
  it.each([
    ["ended in the page", { ended: "a", slot, mini: false }, true],
    ["another video ended", { ended: "b", slot, mini: false }, false],
    ["nothing ended", { ended: null, slot, mini: false }, false],
    ["ended in the mini player", { ended: "a", slot: null, mini: true }, false],
    ["ended parked, without a slot", { ended: "a", slot: null, mini: false }, false],
  ])("%s", (_name, player, answer) => expect(endedInPage(player, "a")).toBe(answer));
});

describe("countdownStart", () => {
  const all: CountdownChoice = { ended: true, hasNext: true, cancelled: false, allowed: true };
  it.each<[string, Partial<CountdownChoice>, number | null]>([
    ["ended in the page, a next video, allowed", {}, 5],
    ["not ended", { ended: false }, null],
    ["no next video", { hasNext: false }, null],
    ["cancelled", { cancelled: true }, null],
    ["autoplay off, or the end taken by the sleep timer", { allowed: false }, null],
  ])("%s", (_name, change, start) => expect(countdownStart({ ...all, ...change })).toBe(start));
});

describe("countdownStep", () => {
  it("shows 5, 4, 3, 2, 1 and then advances", () => {
    const shown: Array<number | "advance"> = [5];
    while (shown.at(-1) !== "advance") shown.push(countdownStep(shown.at(-1) as number));
    expect(shown).toEqual([5, 4, 3, 2, 1, "advance"]);
  });
});

describe("advanceTo", () => {
  const a = { id: "a", youtubeId: "abcdefghijk", title: "A", channelTitle: "C" };
  const next = { video: video("b"), url: "/watch/b?list=pl" };
  beforeEach(() => {
    stopPlayer();
    enterChain("x");
  });

  it.each([
    ["from the page: the next plays on ready", false],
    ["from fullscreen: the next also comes up in fullscreen", true],
  ])("%s", async (_name, fullscreen) => {
    loadVideo(a, 0);
    attachSlot(document.createElement("div"), "a");
    await setPlayerFullscreen(fullscreen);
    expect(advanceTo("a", next)).toBe("/watch/b?list=pl");
    expect(leftInChain("a")).toBe(true);
    stopPlayer();
    loadVideo({ ...a, id: "b" }, 0);
    attachSlot(document.createElement("div"), "b");
    expect(getPlayerState().fullscreen).toBe(fullscreen);
    expect(takeQueuedPlay("b")).toBe(true);
  });

  it("keeps the chain going on the page it advanced to, and starts a new one anywhere else", () => {
    advanceTo("a", next);
    enterChain("b");
    expect(leftInChain("a")).toBe(true);
    enterChain("c");
    expect(leftInChain("a")).toBe(false);
  });
});
