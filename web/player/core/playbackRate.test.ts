import { afterEach, describe, expect, it, vi } from "vitest";
import { formatRate, readPlaybackRate, snapRate } from "./playbackRate";

afterEach(() => vi.restoreAllMocks());

describe("snapRate", () => {
  it.each([
    [1.1, 1],
    [1.13, 1.25],
    [0.1, 0.25],
    [0, 0.25],
    [-3, 0.25],
    [2.2, 2],
    [1e308, 2],
  ])("%s → %s", (rate, snapped) => expect(snapRate(rate)).toBe(snapped));
});

describe("readPlaybackRate", () => {
  it.each<[string | null, number]>([
    [null, 1],
    ["abc", 1],
    ["", 1],
    ["0", 1],
    ["-1", 1],
    ["1.6", 1.5],
    ["7", 2],
    ["0.1", 0.25],
    ["1e400", 1],
    ["1.25", 1.25],
  ])("stored %j reads as %s", (stored, rate) => {
    if (stored !== null) localStorage.setItem("vm.playbackRate", stored);
    expect(readPlaybackRate()).toBe(rate);
  });

  it("reads 1 when storage throws", () => {
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new DOMException("denied", "SecurityError");
    });
    expect(readPlaybackRate()).toBe(1);
  });
});

describe("formatRate", () => {
  it.each([
    [1.25, "en", "1.25×"],
    [1.5, "uk", "1,5×"],
    [2, "ru", "2×"],
  ])("%s in %s reads %s", (rate, language, text) => expect(formatRate(rate, language)).toBe(text));
});
