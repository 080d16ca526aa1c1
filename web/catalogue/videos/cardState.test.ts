// @vitest-environment node
import { describe, expect, it } from "vitest";
import { EMPTY_LIBRARY, progressRatio, type ProgressEntry } from "../../library";
import type { LiveStatus } from "../records";
import { cardDate, cornerBadge, progressPercent, reminderAvailable, showsLanguageBadge } from "./cardState";
import { feedVideos, scheduledBlockQuery } from "./feedList";
import { sortByScheduledStart } from "./sortByScheduledStart";

describe("cornerBadge", () => {
  it.each<[string, LiveStatus, number | null, ReturnType<typeof cornerBadge>]>([
    ["an upload of unknown length shows nothing", "none", null, null],
    ["a live video shows Live, not its length", "live", 3725, { kind: "live" }],
    ["a scheduled video", "upcoming", null, { kind: "upcoming" }],
    ["an upload shows its length", "none", 3725, { kind: "duration", text: "1:02:05" }],
    ["a zero length is a length", "completed", 0, { kind: "duration", text: "0:00" }],
    ["a negative length shows nothing", "none", -1, null],
  ])("%s", (_name, liveStatus, durationSeconds, want) => {
    expect(cornerBadge({ liveStatus, durationSeconds })).toEqual(want);
  });
});

describe("progress bar", () => {
  const withProgress = (time: number, duration: number) => ({
    ...EMPTY_LIBRARY,
    progress: [{ id: "v", time, duration, at: 1 } satisfies ProgressEntry],
  });
  it.each([
    ["no position", EMPTY_LIBRARY, null],
    ["19 s watched", withProgress(19, 100), null],
    ["20 s of an unknown length", withProgress(20, 0), null],
    ["20 s of 100", withProgress(20, 100), 20],
    ["a finished video keeps its bar", withProgress(96, 100), 96],
    ["past the end is a full bar", withProgress(130, 100), 100],
  ])("%s", (_name, library, want) => {
    expect(progressPercent(progressRatio(library, "v"))).toBe(want);
  });
});

describe("showsLanguageBadge", () => {
  it.each([
    ["uk", 1, false],
    ["und", 1, true],
    ["uk", 2, true],
  ])("%s with %i content languages", (language, count, want) => {
    expect(showsLanguageBadge(language, count)).toBe(want);
  });
});

describe("cardDate", () => {
  const now = Date.parse("2026-05-10T12:00:00Z");
  const publishedAt = "2026-05-10T10:00:00Z";
  it("a scheduled video with a start shows the start's date and time", () => {
    // A local time, so the expectation holds in every time zone.
    const start = new Date(2026, 4, 12, 18, 30).toISOString();
    expect(cardDate({ liveStatus: "upcoming", scheduledStartAt: start, publishedAt }, "en", now).replace(/\u202f/g, " ")).toBe("May 12, 2026, 6:30 PM");
  });
  it.each<[LiveStatus, string | undefined]>([
    ["upcoming", undefined],
    ["none", "2026-05-12T18:30:00Z"],
  ])("a %s video (start %s) shows how long ago it was published", (liveStatus, scheduledStartAt) => {
    expect(cardDate({ liveStatus, scheduledStartAt, publishedAt }, "en", now)).toBe("2 hours ago");
  });
});

describe("reminderAvailable", () => {
  it.each<[LiveStatus, boolean, boolean]>([
    ["upcoming", false, true],
    ["live", false, false],
    ["live", true, true],
    ["completed", true, true],
  ])("%s, reminder set %s", (liveStatus, on, want) => {
    expect(reminderAvailable(liveStatus, on)).toBe(want);
  });
});

const video = (id: string, scheduledStartAt?: string) =>
  ({ id, scheduledStartAt }) as unknown as import("../records").Video;

describe("sortByScheduledStart", () => {
  it("puts the soonest start first and a missing start before all, as a copy", () => {
    const list = [video("b", "2026-05-02T10:00:00Z"), video("a", "2026-05-01T09:00:00Z"), video("none")];
    expect(sortByScheduledStart(list).map((v) => v.id)).toEqual(["none", "a", "b"]);
    expect(list.map((v) => v.id)).toEqual(["b", "a", "none"]);
  });
});

describe("the feed's list", () => {
  it("is the scheduled block, soonest first, then every page in order, each video once", () => {
    const scheduled = [video("s2", "2026-05-02T00:00:00Z"), video("s1", "2026-05-01T00:00:00Z")];
    const pages = [{ items: [video("a"), video("b")] }, { items: [video("b"), video("c")] }];
    expect(feedVideos(scheduled, pages).map((v) => v.id)).toEqual(["s1", "s2", "a", "b", "c"]);
    expect(feedVideos(undefined, pages).map((v) => v.id)).toEqual(["a", "b", "c"]);
  });

  it("asks the scheduled block for scheduled videos of any period and type, keeping the rest", () => {
    expect(
      scheduledBlockQuery({
        languages: ["uk", "und"],
        categorySlug: "sermons",
        channelId: "ch-1",
        tagSlug: "hope",
        tagRole: "host",
        search: "віра",
        sort: "relevance",
        withinHours: 24,
        contentTypes: ["video"],
        limit: 12,
      }),
    ).toStrictEqual({
      languages: ["uk", "und"],
      categorySlug: "sermons",
      channelId: "ch-1",
      tagSlug: "hope",
      tagRole: "host",
      search: "віра",
      sort: "relevance",
      contentType: "upcoming",
      limit: 48,
    });
  });
});
