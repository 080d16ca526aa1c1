// @vitest-environment node
import { describe, expect, it } from "vitest";
import { playerPageUrl, readPlayerReport } from "./playerProtocol";

const ORIGIN = "https://player.example";
const frame = {} as Window;
const other = {} as Window;
const from = (data: unknown, origin = ORIGIN, source: Window = frame) => ({ data, origin, source });

describe("readPlayerReport: who may report", () => {
  const ready = { source: "vm-player", type: "ready" };
  it.each([
    ["the frame, on the player origin, with the tag", from(ready), { type: "ready" }],
    ["another origin", from(ready, "https://evil.example"), null],
    ["another window", from(ready, ORIGIN, other), null],
    ["no tag", from({ type: "ready" }), null],
    ["another tag", from({ source: "vm-other", type: "ready" }), null],
    ["an unknown type", from({ source: "vm-player", type: "explode" }), null],
    ["not an object", from("ready"), null],
    ["null", from(null), null],
  ])("%s", (_name, event, report) => expect(readPlayerReport(event, ORIGIN, frame)).toEqual(report));

  it("counts nothing without a frame or without a player origin", () => {
    expect(readPlayerReport(from(ready), ORIGIN, null)).toBeNull();
    expect(readPlayerReport(from(ready, ""), "", frame)).toBeNull();
  });
});

describe("readPlayerReport: numbers", () => {
  const report = (data: unknown) => readPlayerReport(from({ source: "vm-player", type: "state", data }), ORIGIN, frame);
  it.each([
    ["every field", { state: 1, time: 12.5, duration: 600, rate: 1.5 }, { type: "state", state: 1, time: 12.5, duration: 600, rate: 1.5 }],
    ["a time as text", { state: 1, time: "12" }, { type: "state", state: 1 }],
    ["a negative time", { state: 2, time: -4 }, { type: "state", state: 2 }],
    ["an infinite time", { time: Infinity }, { type: "state" }],
    ["NaN and infinite durations", { time: 3, duration: NaN }, { type: "state", time: 3 }],
    ["an infinite duration", { time: 3, duration: -Infinity }, { type: "state", time: 3 }],
    ["a state as text", { state: "1" }, { type: "state" }],
    ["a fractional state", { state: 1.5 }, { type: "state" }],
    ["an unknown state code is still a code", { state: 42 }, { type: "state", state: 42 }],
    ["a rate of 0", { rate: 0 }, { type: "state" }],
    ["a huge rate passes to snapping", { rate: 1e308 }, { type: "state", rate: 1e308 }],
    ["data that is not an object", "x", { type: "state" }],
  ])("%s", (_name, data, expected) => expect(report(data)).toEqual(expected));
});

describe("playerPageUrl", () => {
  it.each([
    ["whole seconds", 83.9, "https://p.example/?v=abcdefghijk&start=83&fs=0"],
    ["0", 0, "https://p.example/?v=abcdefghijk&start=0&fs=0"],
    ["not a number", NaN, "https://p.example/?v=abcdefghijk&start=0&fs=0"],
  ])("%s", (_name, start, url) => expect(playerPageUrl("https://p.example", "abcdefghijk", start)).toBe(url));

  it("encodes the id", () => {
    expect(playerPageUrl("https://p.example", "a&b=c#d", 0)).toBe("https://p.example/?v=a%26b%3Dc%23d&start=0&fs=0");
  });
});
