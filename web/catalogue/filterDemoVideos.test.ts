// @vitest-environment node
import { describe, expect, test } from "vitest";
import { filterDemoVideos } from "./filterDemoVideos";
import type { LiveStatus, Video, VideoQuery } from "./records";

const NOW = Date.parse("2026-03-10T12:00:00Z");
const HOUR = 3_600_000;

function video(id: string, hoursOld: number, fields: Partial<Video> = {}): Video {
  return {
    id,
    youtubeId: "M7lc1UVf-VE",
    title: `Запис ${id}`,
    channelId: "ch-a",
    channelTitle: "Канал А",
    publishedAt: new Date(NOW - hoursOld * HOUR).toISOString(),
    durationSeconds: 300,
    language: "uk",
    categorySlugs: ["sermons"],
    thumbnailUrl: null,
    liveStatus: "none" as LiveStatus,
    embeddable: true,
    ...fields,
  };
}

// Newest first already; one video of every kind.
const VIDEOS: Video[] = [
  video("upcoming", 1, { liveStatus: "upcoming", durationSeconds: null }),
  video("live", 2, { liveStatus: "live", durationSeconds: null, channelId: "ch-b", channelTitle: "Канал Б" }),
  video("short", 3, { categorySlugs: ["shorts"], durationSeconds: 40, language: "ru" }),
  video("plain", 30, { durationSeconds: 599 }),
  video("completed", 50, { liveStatus: "completed", durationSeconds: 2401, channelId: "ch-c", channelTitle: "Молитва вдома" }),
  video("und", 200, { language: "und", durationSeconds: 600, title: "Молитва і віра" }),
];

const ids = (query: VideoQuery) => filterDemoVideos(VIDEOS, query, NOW).map((entry) => entry.id);

describe("filterDemoVideos filters", () => {
  const cases: Array<{ name: string; query: VideoQuery; want: string[] }> = [
    { name: "no filter keeps everything, newest first", query: {}, want: ["upcoming", "live", "short", "plain", "completed", "und"] },
    { name: "an empty language list lets nothing through", query: { languages: [] }, want: [] },
    { name: "languages", query: { languages: ["ru", "und"] }, want: ["short", "und"] },
    { name: "category", query: { categorySlug: "shorts" }, want: ["short"] },
    { name: "a comma list of categories matches nothing", query: { categorySlug: "sermons,shorts" }, want: [] },
    { name: "channel", query: { channelId: "ch-b" }, want: ["live"] },
    { name: "channels", query: { channelIds: ["ch-b", "ch-c"] }, want: ["live", "completed"] },
    { name: "short length; unknown lengths match no class", query: { duration: "short" }, want: ["short", "plain"] },
    { name: "medium length", query: { duration: "medium" }, want: ["und"] },
    { name: "long length", query: { duration: "long" }, want: ["completed"] },
    { name: "live status", query: { liveStatus: "live" }, want: ["live"] },
    { name: "excludeUpcoming", query: { excludeUpcoming: true }, want: ["live", "short", "plain", "completed", "und"] },
    { name: "type video keeps streams, drops shorts and upcoming", query: { contentType: "video" }, want: ["live", "plain", "completed", "und"] },
    { name: "type shorts", query: { contentType: "shorts" }, want: ["short"] },
    { name: "type broadcast", query: { contentType: "broadcast" }, want: ["live", "completed"] },
    { name: "type upcoming", query: { contentType: "upcoming" }, want: ["upcoming"] },
    { name: "type upcoming with excludeUpcoming", query: { contentType: "upcoming", excludeUpcoming: true }, want: [] },
    { name: "types: video counts streams as broadcast", query: { contentTypes: ["video"] }, want: ["plain", "und"] },
    { name: "types: broadcast and upcoming", query: { contentTypes: ["broadcast", "upcoming"] }, want: ["upcoming", "live", "completed"] },
    { name: "types: all four is no condition", query: { contentTypes: ["video", "shorts", "broadcast", "upcoming"] }, want: ["upcoming", "live", "short", "plain", "completed", "und"] },
    { name: "types: none is no condition", query: { contentTypes: [] }, want: ["upcoming", "live", "short", "plain", "completed", "und"] },
    { name: "within hours, measured from now", query: { withinHours: 30 }, want: ["upcoming", "live", "short", "plain"] },
    { name: "within 0 hours", query: { withinHours: 0 }, want: [] },
    { name: "limit", query: { limit: 2 }, want: ["upcoming", "live"] },
  ];
  for (const { name, query, want } of cases) {
    test(name, () => expect(ids(query)).toEqual(want));
  }
});

describe("filterDemoVideos search and sort", () => {
  const cases: Array<{ name: string; query: VideoQuery; want: string[] }> = [
    { name: "every word must be found, in any letter case", query: { search: "МОЛИТВА віра" }, want: ["und"] },
    { name: "a word may be in the channel title", query: { search: "молитва" }, want: ["completed", "und"] },
    { name: "relevance puts title matches first", query: { search: "молитва", sort: "relevance" }, want: ["und", "completed"] },
    { name: "oldest with words", query: { search: "запис", sort: "oldest" }, want: ["completed", "plain", "short", "live", "upcoming"] },
    { name: "oldest without words stays newest first", query: { sort: "oldest" }, want: ["upcoming", "live", "short", "plain", "completed", "und"] },
    { name: "longest with words, unknown lengths last", query: { search: "запис", sort: "longest" }, want: ["completed", "plain", "short", "upcoming", "live"] },
    { name: "shortest with words, unknown lengths last", query: { search: "запис", sort: "shortest" }, want: ["short", "plain", "completed", "upcoming", "live"] },
    { name: "a word found nowhere empties the list", query: { search: "запис нічого" }, want: [] },
    { name: "blank search is no search", query: { search: "   ", sort: "oldest" }, want: ["upcoming", "live", "short", "plain", "completed", "und"] },
  ];
  for (const { name, query, want } of cases) {
    test(name, () => expect(ids(query)).toEqual(want));
  }

  test("equal lengths keep newest first", () => {
    const twins = [video("a", 5, { durationSeconds: 100 }), video("b", 1, { durationSeconds: 100 }), video("c", 3, { durationSeconds: 200 })];
    const order = (sort: VideoQuery["sort"]) => filterDemoVideos(twins, { search: "запис", sort }, NOW).map((entry) => entry.id);
    expect(order("longest")).toEqual(["c", "b", "a"]);
    expect(order("shortest")).toEqual(["b", "a", "c"]);
  });
});
