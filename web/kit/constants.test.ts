// @vitest-environment node
import { describe, expect, it } from "vitest";
import { DEFAULT_CATEGORIES, durationBucket } from "./constants";
import { isYoutubeId, youtubeWatchUrl } from "./youtube";

describe("durationBucket", () => {
  it.each([
    [null, null],
    [undefined, null],
    [0, "short"],
    [599, "short"],
    [600, "medium"],
    [2400, "medium"],
    [2401, "long"],
  ] as const)("%s seconds → %s", (seconds, bucket) => {
    expect(durationBucket(seconds)).toBe(bucket);
  });
});

describe("isYoutubeId", () => {
  it.each([
    ["dQw4w9WgXcQ", true],
    ["A_b-0123456", true],
    ["___________", true],
    ["dQw4w9WgXc", false],
    ["dQw4w9WgXcQQ", false],
    ["dQw4w9WgX+Q", false],
    ["dQw4w9WgX/Q", false],
    ["dQw4w9WgXcé", false],
    ["dQw4w9WgXc\n", false],
    ["", false],
  ])("%j → %s", (text, valid) => {
    expect(isYoutubeId(text)).toBe(valid);
  });
});

describe("youtubeWatchUrl", () => {
  it.each([
    [undefined, "https://www.youtube.com/watch?v=dQw4w9WgXcQ"],
    [0, "https://www.youtube.com/watch?v=dQw4w9WgXcQ"],
    [0.9, "https://www.youtube.com/watch?v=dQw4w9WgXcQ"],
    [Number.NaN, "https://www.youtube.com/watch?v=dQw4w9WgXcQ"],
    [61.7, "https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=61s"],
  ])("start %s", (start, address) => {
    expect(youtubeWatchUrl("dQw4w9WgXcQ", start)).toBe(address);
  });

  it("encodes the id", () => {
    expect(youtubeWatchUrl("a&b=c d")).toBe("https://www.youtube.com/watch?v=a%26b%3Dc%20d");
  });
});

describe("DEFAULT_CATEGORIES", () => {
  it("numbers the 17 categories from 0 with unique slugs", () => {
    expect(DEFAULT_CATEGORIES).toHaveLength(17);
    expect(DEFAULT_CATEGORIES.map((c) => c.order)).toEqual([...Array(17).keys()]);
    expect(new Set(DEFAULT_CATEGORIES.map((c) => c.slug)).size).toBe(17);
    expect(DEFAULT_CATEGORIES[0]).toEqual({ slug: "sermons", title: "Проповіді", order: 0 });
    expect(DEFAULT_CATEGORIES[15]).toEqual({ slug: "shorts", title: "Короткі відео", order: 15 });
  });
});
