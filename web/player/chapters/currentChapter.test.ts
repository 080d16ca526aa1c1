// @vitest-environment node
import { describe, expect, it } from "vitest";
import { currentChapterIndex } from "./currentChapter";

const chapters = (...starts: number[]) => starts.map((start) => ({ start, title: "" }));

describe("currentChapterIndex", () => {
  it.each([
    ["half a second before the second chapter counts it", chapters(0, 60, 120), 59.6, 1],
    ["just short of that, the first", chapters(0, 60, 120), 59.4, 0],
    ["out of order: the last that qualifies in list order", chapters(0, 120, 60), 130, 2],
    ["before the first chapter", chapters(10, 60), 5, -1],
    ["no position", chapters(0, 60), null, -1],
    ["no chapters", chapters(), 30, -1],
  ])("%s", (_name, list, position, index) => expect(currentChapterIndex(list, position)).toBe(index));
});
