// Which rows of a long card grid exist in the document: those near the
// viewport, each placed at its own offset; the grid keeps the height of every
// row, so the rows left out still take their room.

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
  /** Rows [first, end) meet the range. */
  first: number;
  end: number;
}

/** The rows that meet [top, bottom) (pixels from the grid's top edge); at least one row while there are any. */
export function rowWindow(heights: readonly number[], top: number, bottom: number): RowWindow {
  const count = heights.length;
  if (count === 0) return { first: 0, end: 0 };
  let start = 0;
  let first = -1;
  for (let row = 0; row < count; row++) {
    const rowEnd = start + heights[row]!;
    if (first < 0 && rowEnd > top) first = row;
    else if (first >= 0 && start >= bottom) return { first, end: row };
    start = rowEnd + ROW_GAP;
  }
  return first < 0 ? { first: count - 1, end: count } : { first, end: count };
}

/** Where each row starts, in pixels from the grid's top edge, and the grid's height. */
export function rowOffsets(heights: readonly number[]): { starts: number[]; height: number } {
  const starts: number[] = [];
  let start = 0;
  for (const height of heights) {
    starts.push(start);
    start += height + ROW_GAP;
  }
  return { starts, height: heights.length ? start - ROW_GAP : 0 };
}

/**
 * The rows in the document, in order: the window's, and the row `kept`
 * wherever it lies (a row that holds the focus stays in the document while it
 * is scrolled away).
 */
export function documentRows({ first, end }: RowWindow, count: number, kept = -1): number[] {
  const rows: number[] = [];
  for (let row = first; row < end; row++) rows.push(row);
  if (kept >= 0 && kept < count && (kept < first || kept >= end)) {
    if (kept < first) rows.unshift(kept);
    else rows.push(kept);
  }
  return rows;
}
