// @vitest-environment node
import { describe, expect, it } from "vitest";
import { columnCount, layoutRows, ROW_GAP, rowWindow } from "./gridWindow";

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
    expect(layoutRows([], { first: 0, end: 0 }, 3)).toEqual({ rows: [], before: 0, after: 0 });
  });
});

describe("layoutRows", () => {
  it.each([
    ["the window alone", { first: 1, end: 3 }, -1, [[1, 0], [2, 0]], 128, 712 - 456],
    ["a kept row inside the window changes nothing", { first: 1, end: 3 }, 2, [[1, 0], [2, 0]], 128, 712 - 456],
    ["a kept row below, after the rows it skips", { first: 0, end: 2 }, 4, [[0, 0], [1, 0], [4, 612 - 328 - ROW_GAP]], 0, 0],
    ["a kept row above, before the rows it skips", { first: 3, end: 5 }, 0, [[0, 0], [3, 484 - 100 - ROW_GAP], [4, 0]], 0, 0],
    ["a kept row next to the window skips nothing", { first: 1, end: 3 }, 3, [[1, 0], [2, 0], [3, 0]], 128, 712 - 584],
    ["a kept row past the end is ignored", { first: 4, end: 5 }, 9, [[4, 0]], 612, 0],
  ])("%s", (_name, window, kept, want, before, after) => {
    const layout = layoutRows(rows, window, kept);
    expect(layout.rows.map(({ row, skipped }) => [row, skipped])).toEqual(want);
    expect([layout.before, layout.after]).toEqual([before, after]);
  });

  it("stands in for every row it leaves out with its height and gap", () => {
    const heights = Array.from({ length: 40 }, (_, row) => 200 + (row % 3) * 17);
    const total = heights.reduce((a, b) => a + b, 0) + ROW_GAP * (heights.length - 1);
    for (const [top, kept] of [[0, -1], [333, 30], [2000, 0], [7000, 12], [9500, 39]] as const) {
      const { rows: placed, before, after } = layoutRows(heights, rowWindow(heights, top, top + 800), kept);
      const rendered = placed.reduce((sum, { row, skipped }, i) => sum + heights[row]! + skipped + (i > 0 ? ROW_GAP : 0), 0);
      expect(before + rendered + after).toBe(total);
    }
  });
});
