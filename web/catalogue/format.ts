// Display formats of durations, times and counts in the interface language.

const MINUTE_MS = 60_000;
const HOUR_MS = 3_600_000;
const DAY_MS = 86_400_000;
const RELATIVE_LIMIT_MS = 7 * DAY_MS;
const COMPACT_FROM = 10_000;

// Intl formatters are costly to build and every card formats a few texts.
function memoize<T>(build: (locale: string) => T): (locale: string) => T {
  const cache = new Map<string, T>();
  return (locale) => {
    let value = cache.get(locale);
    if (value === undefined) {
      value = build(locale);
      cache.set(locale, value);
    }
    return value;
  };
}

const relativeFormat = memoize((locale) => new Intl.RelativeTimeFormat(locale, { numeric: "auto" }));
const dateFormat = memoize(
  (locale) => new Intl.DateTimeFormat(locale, { day: "numeric", month: "short", year: "numeric" }),
);
const dateTimeFormat = memoize((locale) => new Intl.DateTimeFormat(locale, { dateStyle: "medium", timeStyle: "short" }));
const countFormat = memoize((locale) => new Intl.NumberFormat(locale, { maximumFractionDigits: 1 }));
const compactCountFormat = memoize(
  (locale) => new Intl.NumberFormat(locale, { notation: "compact", maximumFractionDigits: 1 }),
);

/** "m:ss" or "h:mm:ss"; empty for a missing or negative length. */
export function formatDuration(seconds: number | null | undefined): string {
  if (seconds == null || !Number.isFinite(seconds) || seconds < 0) return "";
  const whole = Math.floor(seconds);
  const hours = Math.floor(whole / 3600);
  const minutes = Math.floor((whole % 3600) / 60);
  const secs = String(whole % 60).padStart(2, "0");
  return hours > 0 ? `${hours}:${String(minutes).padStart(2, "0")}:${secs}` : `${minutes}:${secs}`;
}

/** Relative wording ("2 hours ago", "yesterday") within a week of `now`,
 *  a plain date beyond; empty for an unparsable time. */
export function formatRelativeTime(time: string, locale: string, now: number = Date.now()): string {
  const at = Date.parse(time);
  if (Number.isNaN(at)) return "";
  const distance = at - now;
  const size = Math.abs(distance);
  if (size >= RELATIVE_LIMIT_MS) return dateFormat(locale).format(at);
  const format = relativeFormat(locale);
  if (size < HOUR_MS) return format.format(Math.round(distance / MINUTE_MS), "minute");
  if (size < DAY_MS) return format.format(Math.round(distance / HOUR_MS), "hour");
  return format.format(Math.round(distance / DAY_MS), "day");
}

/** Medium date with short time; empty for an unparsable time. */
export function formatDateTime(time: string, locale: string): string {
  const at = Date.parse(time);
  return Number.isNaN(at) ? "" : dateTimeFormat(locale).format(at);
}

/** Counts in full below 10000, compact ("12.3K") from there on. */
export function formatCount(value: number, locale: string): string {
  return (value >= COMPACT_FROM ? compactCountFormat : countFormat)(locale).format(value);
}
