// The mini player's width: its bounds and how a stored width is read back.
import { readStoredText, writeStoredText } from "../../kit/storage";

export const MINI_DEFAULT_WIDTH = 384;
export const MINI_MIN_WIDTH = 356;
const MINI_MAX_WIDTH = 960;
const WINDOW_MARGIN = 32;

// Plain number text under the full key "vm.miniWidth".
const MINI_WIDTH_KEY = "miniWidth";

/** The width within 356 … min(960, window width − 32), whole pixels; never below 356. */
export function clampMiniWidth(width: number, windowWidth: number = window.innerWidth): number {
  const upper = Math.max(MINI_MIN_WIDTH, Math.min(MINI_MAX_WIDTH, windowWidth - WINDOW_MARGIN));
  return Math.round(Math.min(upper, Math.max(MINI_MIN_WIDTH, width)));
}

/** The stored width, clamped; the default when nothing usable is stored. */
export function readMiniWidth(windowWidth: number = window.innerWidth): number {
  const text = readStoredText(MINI_WIDTH_KEY);
  const width = text === null ? NaN : Number(text);
  // "1e400" reads as infinity: not a width anyone dragged to.
  return Number.isFinite(width) && width > 0 ? clampMiniWidth(width, windowWidth) : MINI_DEFAULT_WIDTH;
}

export function writeMiniWidth(width: number): void {
  writeStoredText(MINI_WIDTH_KEY, String(width));
}
