// @vitest-environment node
import { describe, expect, it } from "vitest";
import { floatPageUrl, floatPlacement } from "./floatController";

const monitor = (x: number, y: number, width: number, height: number, scaleFactor: number) => ({
  name: null,
  position: { x: 0, y: 0 },
  size: { width: 9999, height: 9999 },
  workArea: { position: { x, y }, size: { width, height } },
  scaleFactor,
});

describe("floatPlacement", () => {
  it.each([
    ["a work area at (0, 25) of 1440 × 875", monitor(0, 25, 1440, 875, 1), { x: 1068, y: 648 }],
    ["the same area in physical pixels at scale 2", monitor(0, 50, 2880, 1750, 2), { x: 1068, y: 648 }],
    ["no monitor", null, { x: null, y: null }],
  ])("%s", (_name, given, placement) => expect(floatPlacement(given)).toEqual(placement));
});

describe("floatPageUrl", () => {
  it("carries a title with spaces, & and # unchanged, and the whole second", () => {
    const video = { id: "vid 1", youtubeId: "abcdefghijk", title: "Faith & hope #2", channelTitle: "Word of Life" };
    const url = floatPageUrl(video, 83.9, true);
    expect(url.startsWith("index.html#/float?")).toBe(true);
    const query = new URLSearchParams(url.slice(url.indexOf("?") + 1));
    expect([...query]).toEqual([
      ["id", "vid 1"],
      ["v", "abcdefghijk"],
      ["title", "Faith & hope #2"],
      ["channel", "Word of Life"],
      ["start", "83"],
      ["play", "1"],
    ]);
  });
});
