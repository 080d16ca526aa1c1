// @vitest-environment node
import { describe, expect, it } from "vitest";
import { readFloatHandoff } from "./floatHandoff";

const video = { id: "vid-1", youtubeId: "abcdefghijk", title: "Hope", channelTitle: "Word" };

describe("readFloatHandoff", () => {
  it.each([
    ["a whole payload", { video, time: 83.5, duration: 600, playing: true }, { video, time: 83.5, duration: 600, playing: true }],
    ["an unknown duration reads 0", { video, time: 3, duration: NaN, playing: false }, { video, time: 3, duration: 0, playing: false }],
    ["a missing duration reads 0", { video, time: 3, playing: false }, { video, time: 3, duration: 0, playing: false }],
    ["a time as text", { video, time: "3", duration: 600, playing: true }, null],
    ["an infinite time", { video, time: Infinity, duration: 600, playing: true }, null],
    ["a negative time", { video, time: -1, duration: 600, playing: true }, null],
    ["playing as text", { video, time: 3, duration: 600, playing: "yes" }, null],
    ["a bad YouTube id", { video: { ...video, youtubeId: "x" }, time: 3, duration: 600, playing: true }, null],
    ["an empty id", { video: { ...video, id: "" }, time: 3, duration: 600, playing: true }, null],
    ["no video", { time: 3, duration: 600, playing: true }, null],
    ["nothing", null, null],
  ])("%s", (_name, payload, handoff) => expect(readFloatHandoff(payload)).toEqual(handoff));

  it("keeps only the fields of a video", () => {
    expect(readFloatHandoff({ video: { ...video, extra: 1 }, time: 0, duration: 0, playing: false })?.video).toEqual(video);
  });
});
