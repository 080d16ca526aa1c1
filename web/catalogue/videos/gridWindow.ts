// Which rows of a long card grid exist in the document: those near the
// viewport; the rows above and below stand in as padding of their height.

/** The grid's narrowest column and its gaps, in pixels (VIDEO_GRID_CLASS). */
export const CARD_MIN_WIDTH = 210;
export const COLUMN_GAP = 20;
export const ROW_GAP = 28;
/** How far beyond the viewport, in viewport heights, rows are kept. */
export const OVERSCAN_VIEWPORTS = 1;

/** The columns an auto-filled grid of `width` pixels has. */
export function columnCount(width: number): number {
  return Math.max(1, Math.floor((width + COLUMN_GAP) / (CARD_MIN_WIDTH + COLUMN_GAP)));
}

/** The height of a row no one has measured yet: a card of two title lines. */
export function guessedRowHeight(width: number, columns: number): number {
  const column = (width - (columns - 1) * COLUMN_GAP) / columns;
  return Math.round((column * 9) / 16 + 90);
}

export interface RowWindow {
  /** Rows [first, end) are rendered. */
  first: number;
  end: number;
  /** Pixels standing in for the rows before `first` and from `end` on, gaps included. */
  before: number;
  after: number;
}

/**
 * The rows that meet [top, bottom) (pixels from the grid's top edge), given
 * every row's height; at least one row while there are any.
 */
export function rowWindow(heights: readonly number[], top: number, bottom: number): RowWindow {
  const count = heights.length;
  if (count === 0) return { first: 0, end: 0, before: 0, after: 0 };
  let start = 0;
  let first = -1;
  let end = count;
  let before = 0;
  let total = 0;
  for (let row = 0; row < count; row++) {
    const rowEnd = start + heights[row]!;
    if (first < 0 && rowEnd > top) {
      first = row;
      before = start;
    }
    if (first >= 0 && end === count && start >= bottom && row > first) end = row;
    total = rowEnd;
    start = rowEnd + ROW_GAP;
  }
  if (first < 0) {
    first = count - 1;
    before = total - heights[first]!;
  }
  let renderedEnd = before;
  for (let row = first; row < end; row++) renderedEnd += heights[row]! + (row > first ? ROW_GAP : 0);
  return { first, end, before, after: total - renderedEnd };
}
