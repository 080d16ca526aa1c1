// @vitest-environment node
import { describe, expect, test } from "vitest";
import { categoryTitle } from "./categoryTitles";
import { formatCount, formatDateTime, formatDuration, formatRelativeTime } from "./format";

describe("formatDuration", () => {
  const cases: Array<[number | null | undefined, string]> = [
    [null, ""],
    [undefined, ""],
    [-1, ""],
    [Number.NaN, ""],
    [0, "0:00"],
    [59, "0:59"],
    [754.9, "12:34"],
    [3600, "1:00:00"],
    [3725, "1:02:05"],
    [36000 + 61, "10:01:01"],
  ];
  for (const [seconds, want] of cases) {
    test(`${seconds} → "${want}"`, () => expect(formatDuration(seconds)).toBe(want));
  }
});

describe("formatRelativeTime", () => {
  const now = Date.parse("2026-03-10T12:00:00Z");
  const ago = (ms: number) => new Date(now - ms).toISOString();
  const MIN = 60_000;
  const HOUR = 60 * MIN;
  const DAY = 24 * HOUR;
  const cases: Array<{ time: string; locale: string; want: string }> = [
    { time: ago(20_000), locale: "en", want: "this minute" },
    { time: ago(20_000), locale: "uk", want: "цієї хвилини" },
    { time: ago(29 * MIN + 40_000), locale: "en", want: "30 minutes ago" },
    { time: ago(100 * MIN), locale: "en", want: "2 hours ago" },
    { time: ago(100 * MIN), locale: "ru", want: "2 часа назад" },
    { time: ago(100 * MIN), locale: "uk", want: "2 години тому" },
    { time: ago(DAY + HOUR), locale: "en", want: "yesterday" },
    { time: ago(3 * DAY), locale: "ru", want: "3 дня назад" },
    { time: new Date(now + 5 * HOUR).toISOString(), locale: "en", want: "in 5 hours" },
    { time: new Date(now + 2 * DAY).toISOString(), locale: "uk", want: "післязавтра" },
    { time: ago(7 * DAY - 1), locale: "en", want: "7 days ago" },
    { time: "2026-03-02T12:00:00Z", locale: "en", want: "Mar 2, 2026" },
    { time: "2026-03-02T12:00:00Z", locale: "uk", want: "2 бер. 2026 р." },
    { time: "2026-03-02T12:00:00Z", locale: "ru", want: "2 мар. 2026 г." },
    { time: "not a time", locale: "en", want: "" },
  ];
  for (const { time, locale, want } of cases) {
    test(`${time} in ${locale} → "${want}"`, () => expect(formatRelativeTime(time, locale, now)).toBe(want));
  }

  test("defaults to the current time", () => {
    expect(formatRelativeTime(new Date(Date.now() - 3 * HOUR).toISOString(), "en")).toBe("3 hours ago");
  });
});

describe("formatDateTime", () => {
  // A local time, so the expectation holds in every time zone.
  const time = new Date(2026, 0, 5, 13, 7).toISOString();
  const cases: Array<[string, string]> = [
    ["en", "Jan 5, 2026, 1:07 PM"],
    ["uk", "5 січ. 2026 р., 13:07"],
    ["ru", "5 янв. 2026 г., 13:07"],
  ];
  for (const [locale, want] of cases) {
    test(locale, () => expect(formatDateTime(time, locale).replace(/\u202f/g, " ")).toBe(want));
  }
  test("an unparsable time gives an empty text", () => expect(formatDateTime("soon", "en")).toBe(""));
});

describe("formatCount", () => {
  const cases: Array<[number, string, string]> = [
    [9999, "en", "9,999"],
    [12345, "en", "12.3K"],
    [1_250_000, "en", "1.3M"],
    [9999, "uk", "9 999"],
    [12345, "uk", "12,3 тис."],
    [12345, "ru", "12,3 тыс."],
    [0, "en", "0"],
  ];
  for (const [value, locale, want] of cases) {
    test(`${value} in ${locale}`, () => expect(formatCount(value, locale).replace(/\u00a0/g, " ")).toBe(want));
  }
});

describe("categoryTitle", () => {
  const cases: Array<[string, string, string, string]> = [
    ["ru", "muzyka", "Музика", "Музыка"],
    ["en", "muzyka", "Музика", "Music"],
    ["uk", "muzyka", "Музика", "Музика"],
    ["en", "kids", "Діти", "Діти"],
    ["ru", "music", "Християнська музика", "Християнська музика"],
    ["en", "toString", "Інше", "Інше"],
  ];
  for (const [language, slug, fallback, want] of cases) {
    test(`${slug} in ${language}`, () => expect(categoryTitle(language, slug, fallback)).toBe(want));
  }
});
