// @vitest-environment node
import { describe, expect, it } from "vitest";
import { canGoBack, historyIndex } from "./history";

describe("history buttons", () => {
  it.each([
    ["no state", null, 0, false],
    ["a state without idx", { usr: null, key: "a" }, 0, false],
    ["the first entry", { idx: 0 }, 0, false],
    ["a later entry", { idx: 3 }, 3, true],
    ["a negative idx", { idx: -1 }, -1, false],
    ["an idx that is not a number", { idx: "2" }, 0, false],
    ["a state that is not an object", "x", 0, false],
  ])("%s: index %s, back %s", (_name, state, index, back) => {
    expect(historyIndex(state)).toBe(index);
    expect(canGoBack(state)).toBe(back);
  });
});
