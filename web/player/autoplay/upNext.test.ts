// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { LiveStatus, Video } from "../../catalogue";
import { chooseNextVideo, type NextChoice } from "./upNext";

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
