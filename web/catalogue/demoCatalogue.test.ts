// @vitest-environment node
import { afterEach, describe, expect, test, vi } from "vitest";
import { buildDemoVideos, DEMO_CHANNELS, DEMO_VIDEOS, DEMO_YOUTUBE_ID, demoCatalogue } from "./demoCatalogue";
import { filterDemoVideos } from "./filterDemoVideos";
import type { VideoQuery } from "./records";

const NOW = Date.parse("2026-03-10T12:00:00Z");
const VIDEOS = buildDemoVideos(NOW);
const HOUR = 3_600_000;
const ageHours = (n: number) => (NOW - Date.parse(VIDEOS[n]!.publishedAt)) / HOUR;
const indexes = (videos: Array<{ id: string }>) => videos.map((video) => Number(video.id.slice("demo-".length)) - 1);

afterEach(() => vi.restoreAllMocks());

describe("demo records", () => {
  test("six channels with their languages", () => {
    expect(DEMO_CHANNELS.map((channel) => [channel.id, channel.title, channel.languages])).toEqual([
      ["demo-channel-1", "Демо-канал 1", ["uk"]],
      ["demo-channel-2", "Демо-канал 2", ["uk", "ru"]],
      ["demo-channel-3", "Демо-канал 3", ["en"]],
      ["demo-channel-4", "Демо-канал 4", ["ru"]],
      ["demo-channel-5", "Демо-канал 5", ["uk", "en"]],
      ["demo-channel-6", "Демо-канал 6", ["uk"]],
    ]);
    expect(DEMO_CHANNELS.every((channel) => channel.primaryLanguage === undefined && channel.avatarUrl === null)).toBe(true);
  });

  test("the worked examples", () => {
    expect(VIDEOS).toHaveLength(84);
    expect(VIDEOS[0]).toEqual({
      id: "demo-1",
      youtubeId: DEMO_YOUTUBE_ID,
      title: "Демонстраційне відео 1. Проповіді",
      channelId: "demo-channel-1",
      channelTitle: "Демо-канал 1",
      publishedAt: new Date(NOW - HOUR).toISOString(),
      durationSeconds: 240,
      language: "uk",
      categorySlugs: ["sermons"],
      thumbnailUrl: null,
      liveStatus: "none",
      embeddable: true,
    });
    expect(VIDEOS[3]).toMatchObject({ channelId: "demo-channel-4", categorySlugs: ["shorts"], durationSeconds: 51, language: "ru" });
    expect(ageHours(3)).toBeCloseTo(9.7, 6);
    expect(ageHours(83)).toBeCloseTo(2233.7, 6);
  });

  test("languages, shorts and order", () => {
    const count = (language: string) => VIDEOS.filter((video) => video.language === language).length;
    expect([count("uk"), count("ru"), count("en")]).toEqual([42, 21, 21]);
    expect(indexes(VIDEOS.filter((video) => video.categorySlugs.includes("shorts")))).toEqual([3, 20, 37, 54, 71]);
    const times = VIDEOS.map((video) => video.publishedAt);
    expect(times).toEqual([...times].sort().reverse());
  });
});

describe("demo filter examples", () => {
  const filter = (query: VideoQuery) => indexes(filterDemoVideos(VIDEOS, query, NOW));

  test("within 24 hours right after start", () => {
    expect(filter({ withinHours: 24 })).toEqual([0, 1, 2, 3, 4, 5, 6]);
  });

  test("shorts, newest first", () => {
    expect(filter({ contentType: "shorts" })).toEqual([3, 20, 37, 54, 71]);
  });

  test("the title of a category, in any letter case, finds its videos", () => {
    const found = filterDemoVideos(VIDEOS, { search: "мОЛОДЬ", sort: "relevance" }, NOW);
    expect(indexes(found)).toEqual([15, 32, 49, 66, 83]);
    expect(found.every((video) => video.title.endsWith("Молодь"))).toBe(true);
  });

  test("the channels' common word matches every video; an unknown word none", () => {
    expect(filter({ search: "демо-канал", sort: "relevance" })).toEqual(VIDEOS.map((_, n) => n));
    expect(filter({ search: "демо-канал кит" })).toEqual([]);
  });
});

describe("demoCatalogue", () => {
  async function feed(query: VideoQuery) {
    const pages = [];
    let cursor: string | undefined;
    do {
      const page = await demoCatalogue.listVideos({ ...query, cursor });
      pages.push(page);
      cursor = page.nextCursor ?? undefined;
    } while (cursor);
    return pages;
  }

  test("pages of 24 with decimal cursors", async () => {
    const pages = await feed({});
    expect(pages.map((page) => page.items.length)).toEqual([24, 24, 24, 12]);
    expect(pages.map((page) => page.nextCursor)).toEqual(["24", "48", "72", null]);
    expect(indexes(pages[0]!.items)).toEqual(Array.from({ length: 24 }, (_, n) => n));
  });

  test("a limit is used whole and a cursor read from its leading number", async () => {
    expect((await demoCatalogue.listVideos({ limit: 500 })).items).toHaveLength(84);
    const page = await demoCatalogue.listVideos({ limit: 10, cursor: "80abc" });
    expect(page).toEqual({ items: DEMO_VIDEOS.slice(80), nextCursor: null });
    expect((await demoCatalogue.listVideos({ limit: 2, cursor: "x" })).items).toEqual(DEMO_VIDEOS.slice(0, 2));
  });

  test("channelIds are used whole", async () => {
    const many = [...Array.from({ length: 60 }, (_, i) => `other-${i}`), "demo-channel-6"];
    const { items } = await demoCatalogue.listVideos({ channelIds: many, limit: 100 });
    expect(items).toHaveLength(14);
    expect(items.every((video) => video.channelId === "demo-channel-6")).toBe(true);
  });

  test("records by id", async () => {
    expect(await demoCatalogue.getVideo("demo-4")).toBe(DEMO_VIDEOS[3]);
    expect(await demoCatalogue.getVideo("demo-85")).toBeNull();
    expect(await demoCatalogue.getChannel("demo-channel-2")).toBe(DEMO_CHANNELS[1]);
    expect(await demoCatalogue.getChannel("nope")).toBeNull();
    expect(indexes(await demoCatalogue.getVideosByIds(["demo-70", "demo-9", "nope", "demo-2"]))).toEqual([1, 8, 69]);
  });

  test("what the demo lacks is empty", async () => {
    expect(demoCatalogue.isDemo).toBe(true);
    expect(await demoCatalogue.getVideoStats("demo-1")).toBeNull();
    expect(await demoCatalogue.listComments("demo-1")).toEqual({ items: [], nextPageToken: null, disabled: true });
    expect(await demoCatalogue.listTags("person")).toEqual([]);
    expect(await demoCatalogue.listCollections(true)).toEqual([]);
    expect(await demoCatalogue.getCollection("any")).toBeNull();
    expect(await demoCatalogue.listChannelPlaylists("demo-channel-1")).toEqual([]);
    expect(await demoCatalogue.getPlaylist("any")).toBeNull();
    expect((await demoCatalogue.listCategories()).map((category) => category.order)).toEqual(Array.from({ length: 17 }, (_, i) => i));
  });

  describe("randomVideo", () => {
    const shorts = ["demo-4", "demo-21", "demo-38", "demo-55", "demo-72"];

    test("draws among the candidates that are not excluded", async () => {
      vi.spyOn(Math, "random").mockReturnValue(0.99);
      expect((await demoCatalogue.randomVideo({ contentType: "shorts" }, ["demo-72"]))?.id).toBe("demo-55");
      expect((await demoCatalogue.randomVideo({ contentType: "shorts" }, shorts.slice(1)))?.id).toBe("demo-4");
    });

    test("with every candidate excluded it still answers one", async () => {
      vi.spyOn(Math, "random").mockReturnValue(0);
      expect((await demoCatalogue.randomVideo({ contentType: "shorts", limit: 1, cursor: "3" }, shorts))?.id).toBe("demo-4");
    });

    test("answers null when nothing matches", async () => {
      expect(await demoCatalogue.randomVideo({ search: "нічого" }, [])).toBeNull();
    });
  });
});
