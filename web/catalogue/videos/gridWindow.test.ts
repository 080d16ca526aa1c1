import { describe, expect, it } from "vitest";
import { columnCount, documentRows, ROW_GAP, rowOffsets, rowWindow } from "./gridWindow";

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

// Rows start at 0, 128, 356, 484, 612 and the grid ends at 712.
const rows = [100, 200, 100, 100, 100];

describe("rowWindow", () => {
  it.each([
    ["the top of the grid", 0, 50, { first: 0, end: 1 }],
    ["a range across rows 1 to 3", 150, 400, { first: 1, end: 3 }],
    ["a range inside a gap still keeps the next row", 110, 120, { first: 1, end: 2 }],
    ["a range that starts above the grid", -500, 130, { first: 0, end: 2 }],
    ["the whole grid", -100, 10_000, { first: 0, end: 5 }],
    ["a range below the grid keeps its last row", 5000, 6000, { first: 4, end: 5 }],
  ])("%s", (_name, top, bottom, want) => {
    expect(rowWindow(rows, top, bottom)).toEqual(want);
  });

  it("has nothing for no rows", () => {
    expect(rowWindow([], 0, 100)).toEqual({ first: 0, end: 0 });
    expect(documentRows({ first: 0, end: 0 }, 0, 3)).toEqual([]);
    expect(rowOffsets([])).toEqual({ starts: [], height: 0 });
  });
});

describe("rowOffsets", () => {
  it("starts each row one gap below the one before, and ends the grid at the last row's bottom", () => {
    expect(rowOffsets(rows)).toEqual({ starts: [0, 128, 356, 484, 612], height: 712 });
    expect(rowOffsets([90])).toEqual({ starts: [0], height: 90 });
  });

  it("places the rows of any window where the whole grid has them, without overlap", () => {
    const heights = Array.from({ length: 40 }, (_, row) => 200 + (row % 3) * 17);
    const { starts, height } = rowOffsets(heights);
    expect(height).toBe(heights.reduce((a, b) => a + b, 0) + ROW_GAP * (heights.length - 1));
    for (const top of [0, 333, 2000, 7000, 9500]) {
      const { first, end } = rowWindow(heights, top, top + 800);
      // The rows in the window cover it: the first reaches below its top, the last past its bottom or the grid's end.
      expect(starts[first]! + heights[first]!).toBeGreaterThan(top);
      expect(end === heights.length || starts[end - 1]! + heights[end - 1]! + ROW_GAP >= top + 800).toBe(true);
      for (let row = first + 1; row < end; row++) expect(starts[row]).toBe(starts[row - 1]! + heights[row - 1]! + ROW_GAP);
    }
  });
});

describe("documentRows", () => {
  it.each([
    ["the window alone", { first: 1, end: 3 }, -1, [1, 2]],
    ["a kept row inside the window changes nothing", { first: 1, end: 3 }, 2, [1, 2]],
    ["a kept row below comes after the window", { first: 0, end: 2 }, 4, [0, 1, 4]],
    ["a kept row above comes before it", { first: 3, end: 5 }, 0, [0, 3, 4]],
    ["a kept row next to the window", { first: 1, end: 3 }, 3, [1, 2, 3]],
    ["a kept row past the end is ignored", { first: 4, end: 5 }, 9, [4]],
  ])("%s", (_name, window, kept, want) => {
    expect(documentRows(window, rows.length, kept)).toEqual(want);
  });
});
