// The playback rate: the steps the player offers, how a rate is read back
// from storage, and how it is shown.
import { readStoredText, writeStoredText } from "../../kit/storage";

export const RATE_STEP = 0.25;
export const MIN_RATE = 0.25;
export const MAX_RATE = 2;
/** The rates the speed menu offers. */
export const SPEED_CHOICES: readonly number[] = [0.5, 0.75, 1, 1.25, 1.5, 1.75, 2];

// Plain number text under the full key "vm.playbackRate".
const RATE_KEY = "playbackRate";

/** The nearest multiple of the step, kept within the lowest and highest rate. */
export function snapRate(rate: number): number {
  const snapped = Math.round(rate / RATE_STEP) * RATE_STEP;
  return Math.min(MAX_RATE, Math.max(MIN_RATE, snapped));
}

/** The stored rate, snapped; 1 when none is stored or it is not a number above 0. */
export function readPlaybackRate(): number {
  const text = readStoredText(RATE_KEY);
  // Number("") and Number(" ") are 0, which the check below refuses.
  const rate = text === null ? NaN : Number(text);
  return Number.isFinite(rate) && rate > 0 ? snapRate(rate) : 1;
}

export function writePlaybackRate(rate: number): void {
  writeStoredText(RATE_KEY, String(rate));
}

const rateFormats = new Map<string, Intl.NumberFormat>();

/** "1.25×" in the interface language, at most two fraction digits. */
export function formatRate(rate: number, language: string): string {
  let format = rateFormats.get(language);
  if (!format) {
    format = new Intl.NumberFormat(language, { maximumFractionDigits: 2 });
    rateFormats.set(language, format);
  }
  return `${format.format(rate)}×`;
}
