import { describe, expect, it } from "vitest";
import { clampMiniWidth, readMiniWidth } from "./miniWidth";

describe("clampMiniWidth", () => {
  it.each([
    ["a width that fits", 500, 1400, 500],
    ["rounded", 500.6, 1400, 501],
    ["too wide for a 1000 px window", 2000, 1000, 960],
    ["at most 960 in any window", 1500, 3000, 960],
    ["at most the window less 32", 900, 800, 768],
    ["at least 356", 300, 1400, 356],
    ["356 in a 300 px window, whatever is asked", 2000, 300, 356],
    ["356 in a 300 px window, even for less", 100, 300, 356],
  ])("%s", (_name, width, windowWidth, clamped) => expect(clampMiniWidth(width, windowWidth)).toBe(clamped));
});

describe("readMiniWidth", () => {
  it.each<[string | null, number, number]>([
    [null, 1400, 384],
    ["2000", 1000, 960],
    ["300", 1400, 356],
    ["420", 300, 356],
    ["abc", 1400, 384],
    ["0", 1400, 384],
    ["-50", 1400, 384],
    ["1e400", 1400, 384],
  ])("stored %j in a %s px window reads %s", (stored, windowWidth, width) => {
    if (stored !== null) localStorage.setItem("vm.miniWidth", stored);
    expect(readMiniWidth(windowWidth)).toBe(width);
  });
});
