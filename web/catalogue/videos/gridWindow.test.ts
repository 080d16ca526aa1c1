import { describe, expect, it } from "vitest";
import { columnCount, ROW_GAP, rowWindow } from "./gridWindow";

describe("columnCount", () => {
  // As CSS auto-fill places 210 px columns 20 px apart.
  it.each([
    [0, 1],
    [209, 1],
    [439, 1],
    [440, 2],
    [1180, 5],
    [1190, 5],
    [1400, 6],
  ])("%i px wide: %i columns", (width, columns) => {
    expect(columnCount(width)).toBe(columns);
  });
});

describe("rowWindow", () => {
  const rows = [100, 200, 100, 100, 100];
  // Rows start at 0, 128, 356, 484, 612 and the grid ends at 712.
  it.each([
    ["the top of the grid", 0, 50, { first: 0, end: 1, before: 0, after: 712 - 100 }],
    ["a range across rows 1 to 3", 150, 400, { first: 1, end: 3, before: 128, after: 712 - 456 }],
    ["a range inside a gap still keeps the next row", 110, 120, { first: 1, end: 2, before: 128, after: 712 - 328 }],
    ["a range that starts above the grid", -500, 130, { first: 0, end: 2, before: 0, after: 712 - 328 }],
    ["the whole grid", -100, 10_000, { first: 0, end: 5, before: 0, after: 0 }],
    ["a range below the grid keeps its last row", 5000, 6000, { first: 4, end: 5, before: 612, after: 0 }],
  ])("%s", (_name, top, bottom, want) => {
    expect(rowWindow(rows, top, bottom)).toEqual(want);
  });

  it("stands in for every row it leaves out with its height and gap", () => {
    const heights = Array.from({ length: 40 }, (_, row) => 200 + (row % 3) * 17);
    const total = heights.reduce((a, b) => a + b, 0) + ROW_GAP * (heights.length - 1);
    for (const top of [0, 333, 2000, 7000, 9500]) {
      const { first, end, before, after } = rowWindow(heights, top, top + 800);
      const rendered = heights.slice(first, end).reduce((a, b) => a + b, 0) + ROW_GAP * (end - first - 1);
      expect(before + rendered + after).toBe(total);
    }
  });

  it("has nothing for no rows", () => {
    expect(rowWindow([], 0, 100)).toEqual({ first: 0, end: 0, before: 0, after: 0 });
  });
});
