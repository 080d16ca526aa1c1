import { describe, expect, it } from "vitest";
import { readFloatCommand } from "./floatCommand";

describe("readFloatCommand", () => {
  it.each([
    ["pause", { cmd: "pause" }, { cmd: "pause" }],
    ["a fade with its level", { cmd: "fade", level: 0.4 }, { cmd: "fade", level: 0.4 }],
    ["a fade past the ends, clamped", { cmd: "fade", level: 7 }, { cmd: "fade", level: 1 }],
    ["fadeReset, without extra fields", { cmd: "fadeReset", level: 0.2, time: 9 }, { cmd: "fadeReset" }],
    ["a fade without a level", { cmd: "fade" }, null],
    ["a fade with a level as text", { cmd: "fade", level: "0.5" }, null],
    ["a command the timer never sends", { cmd: "seek", time: 10 }, null],
    ["play", { cmd: "play" }, null],
    ["nothing", null, null],
    ["text", "pause", null],
    ["a tag of its own does not change the command", { cmd: "pause", target: "vm-other" }, { cmd: "pause" }],
  ])("%s", (_name, payload, command) => expect(readFloatCommand(payload)).toEqual(command));
});
