// The protocol both sides compile: what counts as a report, as a command,
// and the page's address, each read as the other side wrote it.
import { describe, expect, it } from "vitest";
import {
  commandMessage,
  isPlayingState,
  playerPageUrl,
  readPageQuery,
  readPlayerCommand,
  readPlayerReport,
  reportMessage,
  type PlayerCommand,
} from "./playerProtocol";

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

describe("reports, written by the page and read by the application", () => {
  it.each([
    ["no data", reportMessage("ready"), { type: "ready" }],
    ["a state with its position", reportMessage("state", { state: 1, time: 4, duration: 600 }), { type: "state", state: 1, time: 4, duration: 600 }],
    ["a rate", reportMessage("rate", { rate: 1.25 }), { type: "rate", rate: 1.25 }],
  ])("%s", (_name, message, report) => expect(readPlayerReport(from(message), ORIGIN, frame)).toEqual(report));
});

describe("isPlayingState", () => {
  it.each([
    [-1, false],
    [0, false],
    [1, true],
    [2, false],
    [3, true],
    [5, false],
  ])("%i → %s", (state, playing) => expect(isPlayingState(state)).toBe(playing));
});

describe("readPlayerCommand", () => {
  const tagged = (fields: Record<string, unknown>) => ({ target: "vm-player", ...fields });
  it.each<[string, unknown, PlayerCommand | null]>([
    ["play", tagged({ cmd: "play" }), { cmd: "play" }],
    ["extra fields are dropped", tagged({ cmd: "pause", time: 3 }), { cmd: "pause" }],
    ["a seek", tagged({ cmd: "seek", time: 12.5 }), { cmd: "seek", time: 12.5 }],
    ["a seek before the start starts at 0", tagged({ cmd: "seek", time: -3 }), { cmd: "seek", time: 0 }],
    ["a seek without a time", tagged({ cmd: "seek" }), null],
    ["a seek by text", tagged({ cmd: "seekBy", delta: "5" }), null],
    ["a seek back", tagged({ cmd: "seekBy", delta: -10 }), { cmd: "seekBy", delta: -10 }],
    ["a rate above the highest", tagged({ cmd: "rate", rate: 16 }), { cmd: "rate", rate: 2 }],
    ["a rate below the lowest", tagged({ cmd: "rate", rate: 0 }), { cmd: "rate", rate: 0.25 }],
    ["an infinite rate", tagged({ cmd: "rate", rate: Infinity }), null],
    ["a fade level past the ends", tagged({ cmd: "fade", level: 1.5 }), { cmd: "fade", level: 1 }],
    ["a fade without a level", tagged({ cmd: "fade", level: NaN }), null],
    ["an unknown command", tagged({ cmd: "eval" }), null],
    ["another tag", { target: "vm-other", cmd: "play" }, null],
    ["no tag", { cmd: "play" }, null],
    ["not an object", "play", null],
  ])("%s", (_name, data, command) => expect(readPlayerCommand(data)).toEqual(command));

  it("reads back every command the application writes", () => {
    const commands: PlayerCommand[] = [
      { cmd: "toggle" },
      { cmd: "toggleMute" },
      { cmd: "fadeReset" },
      { cmd: "seek", time: 83 },
      { cmd: "seekBy", delta: 5 },
      { cmd: "rate", rate: 1.5 },
      { cmd: "fade", level: 0.4 },
    ];
    for (const command of commands) expect(readPlayerCommand(commandMessage(command))).toEqual(command);
  });
});

describe("readPageQuery", () => {
  it.each([
    ["the application's address", "?v=abcdefghijk&start=83&fs=0", { videoId: "abcdefghijk", start: 83, fullscreenButton: false }],
    ["no start, the player's fullscreen button", "?v=abcdefghijk", { videoId: "abcdefghijk", start: 0, fullscreenButton: true }],
    ["a fractional start", "?v=abcdefghijk&start=9.9", { videoId: "abcdefghijk", start: 9, fullscreenButton: true }],
    ["a start that is not a number", "?v=abcdefghijk&start=x&fs=0", { videoId: "abcdefghijk", start: 0, fullscreenButton: false }],
    ["a negative start", "?v=abcdefghijk&start=-4", { videoId: "abcdefghijk", start: 0, fullscreenButton: true }],
    ["an id that is not one", "?v=abc%26def", { videoId: null, start: 0, fullscreenButton: true }],
    ["no id", "", { videoId: null, start: 0, fullscreenButton: true }],
  ])("%s", (_name, search, query) => expect(readPageQuery(search)).toEqual(query));

  it("reads the address the application builds", () => {
    const url = new URL(playerPageUrl("https://p.example", "abcdefghijk", 83.9));
    expect(readPageQuery(url.search)).toEqual({ videoId: "abcdefghijk", start: 83, fullscreenButton: false });
  });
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
