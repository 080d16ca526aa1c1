import { describe, expect, it } from "vitest";
import { EMPTY_LIBRARY, type Library, type ProgressEntry } from "../../library";
import type { Video } from "../records";
import { playlistContinueTarget, playlistItemProgress } from "./playlistProgress";

const position = (id: string, time: number, duration: number): ProgressEntry => ({ id, time, duration, at: 1 });
const library = (progress: ProgressEntry[], history: string[] = []): Library => ({
  ...EMPTY_LIBRARY,
  progress,
  history: history.map((id) => ({ id, at: 1 })),
});

describe("playlistItemProgress", () => {
  it.each([
    ["nothing known", library([]), { started: false, finished: false, ratio: undefined }],
    ["opened once (history only)", library([], ["v"]), { started: true, finished: false, ratio: undefined }],
    ["5 s of 100 (no 20-second threshold)", library([position("v", 5, 100)]), { started: true, finished: false, ratio: 0.05 }],
    ["at 95 %: finished", library([position("v", 95, 100)]), { started: true, finished: true, ratio: 1 }],
    ["just under 95 %", library([position("v", 94, 100)]), { started: true, finished: false, ratio: 0.94 }],
    ["past the end", library([position("v", 150, 100)]), { started: true, finished: true, ratio: 1 }],
    ["unknown length, in the history", library([position("v", 50, 0)], ["v"]), { started: true, finished: false, ratio: undefined }],
    ["unknown length, not in the history", library([position("v", 50, 0)]), { started: false, finished: false, ratio: undefined }],
    ["position 0", library([position("v", 0, 100)]), { started: false, finished: false, ratio: undefined }],
  ])("%s", (_name, lib, want) => {
    expect(playlistItemProgress(lib, "v")).toEqual(want);
  });
});

describe("playlistContinueTarget", () => {
  const videos = Array.from({ length: 8 }, (_, n) => ({ id: `v${n + 1}` }) as Video);
  const finished = (...numbers: number[]) => numbers.map((n) => position(`v${n}`, 100, 100));
  it.each<[string, Library, string | null]>([
    ["nothing started", library([]), null],
    ["1 to 3 finished, 5 opened once", library(finished(1, 2, 3), ["v5"]), "v5"],
    ["1 to 3 and 5 finished", library(finished(1, 2, 3, 5)), "v6"],
    ["the highest position counts, not the latest in time", library([position("v2", 10, 100), position("v6", 10, 100)]), "v6"],
    ["the last video started and finished", library(finished(2, 8)), null],
    ["the last video started, not finished", library([position("v8", 10, 100)]), "v8"],
  ])("%s", (_name, lib, want) => {
    expect(playlistContinueTarget(lib, videos)?.id ?? null).toBe(want);
  });

  it("follows the order it is given", () => {
    const lib = library(finished(7), ["v5"]);
    expect(playlistContinueTarget(lib, videos)?.id).toBe("v8");
    expect(playlistContinueTarget(lib, [...videos].reverse())?.id).toBe("v5");
    expect(playlistContinueTarget(lib, [])).toBeNull();
  });
});
