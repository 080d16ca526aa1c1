// @vitest-environment node
// The HTTP client against the fixture catalogue API on loopback.
import { afterAll, afterEach, beforeAll, describe, expect, test, vi } from "vitest";
import { startCatalogueServer, type CatalogueServer, type Fault } from "../../tests/fixtures/catalogue-api/server";
import { ApiError } from "./apiError";
import type { CatalogueClient } from "./catalogueClient";
import { createHttpCatalogue } from "./httpCatalogue";
import type { Video, VideoDetail } from "./records";
import { seededRandom } from "../testing/seededRandom";

let server: CatalogueServer;
let client: CatalogueClient;

beforeAll(async () => {
  server = await startCatalogueServer();
  client = createHttpCatalogue(server.origin);
});
afterEach(() => server.reset());
afterAll(() => server.close());

const urls = () => server.requests.map((request) => request.url);
const ids = (count: number, prefix: string) => Array.from({ length: count }, (_, i) => `${prefix}${i + 1}`);

async function failureOf(work: Promise<unknown>): Promise<{ name: string; status: number; code: string; message: string }> {
  const error = await work.then(
    () => expect.fail("expected a failure"),
    (reason: unknown) => reason,
  );
  expect(error).toBeInstanceOf(ApiError);
  const { name, status, code, message } = error as ApiError;
  return { name, status, code, message };
}

describe("requests", () => {
  const cases: Array<{ name: string; call: (c: CatalogueClient) => Promise<unknown>; want: string[] }> = [
    { name: "listVideos", call: (c) => c.listVideos({ languages: ["uk", "und"], contentType: "video", limit: 14 }), want: ["/v1/videos?languages=uk%2Cund&type=video&limit=14"] },
    { name: "getVideo", call: (c) => c.getVideo("vid-001"), want: ["/v1/videos/vid-001"] },
    { name: "getVideo encodes the id", call: (c) => c.getVideo("a/b c?"), want: ["/v1/videos/a%2Fb%20c%3F"] },
    { name: "getVideoStats", call: (c) => c.getVideoStats("vid-001"), want: ["/v1/videos/vid-001/stats"] },
    { name: "listComments, first page", call: (c) => c.listComments("vid-001"), want: ["/v1/videos/vid-001/comments"] },
    { name: "listComments, next page", call: (c) => c.listComments("vid-001", "page-2"), want: ["/v1/videos/vid-001/comments?page=page-2"] },
    { name: "getVideosByIds of nothing asks nothing", call: (c) => c.getVideosByIds([]), want: [] },
    {
      name: "getVideosByIds sends the first 50",
      call: (c) => c.getVideosByIds(ids(120, "v")),
      want: [`/v1/videos?ids=${ids(50, "v").join("%2C")}&limit=50`],
    },
    { name: "listChannels", call: (c) => c.listChannels(), want: ["/v1/channels"] },
    { name: "getChannel", call: (c) => c.getChannel("ch-1"), want: ["/v1/channels/ch-1"] },
    { name: "listCategories", call: (c) => c.listCategories(), want: ["/v1/categories"] },
    { name: "listTags", call: (c) => c.listTags("topic"), want: ["/v1/tags?kind=topic"] },
    { name: "listCollections for home", call: (c) => c.listCollections(true), want: ["/v1/collections?home=1"] },
    { name: "listCollections, all", call: (c) => c.listCollections(false), want: ["/v1/collections"] },
    { name: "getCollection", call: (c) => c.getCollection("for-youth"), want: ["/v1/collections/for-youth"] },
    { name: "listChannelPlaylists", call: (c) => c.listChannelPlaylists("ch-1"), want: ["/v1/channels/ch-1/playlists"] },
    { name: "getPlaylist", call: (c) => c.getPlaylist("pl-1"), want: ["/v1/playlists/pl-1"] },
    { name: "randomVideo without exclusions", call: (c) => c.randomVideo({}, []), want: ["/v1/videos/random"] },
    {
      name: "randomVideo drops paging and sends the first 80 exclusions",
      call: (c) => c.randomVideo({ contentType: "video", cursor: "abc", limit: 10 }, ids(200, "x")),
      want: [`/v1/videos/random?type=video&exclude=${ids(80, "x").join("%2C")}`],
    },
  ];
  for (const { name, call, want } of cases) {
    test(name, async () => {
      await call(client);
      expect(urls()).toEqual(want);
    });
  }

  test("every request accepts JSON", async () => {
    await client.listChannels();
    expect(server.requests[0]?.headers.accept).toBe("application/json");
  });
});

describe("answers", () => {
  test("feed pages follow the server's cursor to the last page", async () => {
    const seen: string[] = [];
    let cursor: string | undefined;
    let pages = 0;
    do {
      const page = await client.listVideos({ limit: 25, cursor });
      seen.push(...page.items.map((video) => video.id));
      cursor = page.nextCursor ?? undefined;
      pages += 1;
    } while (cursor);
    expect(pages).toBe(3);
    expect(seen).toEqual(server.data.videos.map((video) => video.id));
  });

  test("a collection and a playlist come back as record and videos", async () => {
    const collection = await client.getCollection("archive");
    expect(collection?.collection.title).toBe("Архів");
    expect(collection?.videos.map((video) => video.id)).toEqual(server.data.videos.slice(-10).map((video) => video.id));
    const playlist = await client.getPlaylist("pl-1b");
    expect(playlist?.playlist.videoCount).toBe(2);
    expect(playlist?.videos).toHaveLength(2);
  });

  const missing: Array<[string, (c: CatalogueClient) => Promise<unknown>]> = [
    ["getVideo", (c) => c.getVideo("nope")],
    ["getVideoStats", (c) => c.getVideoStats("nope")],
    ["getChannel", (c) => c.getChannel("nope")],
    ["getCollection", (c) => c.getCollection("nope")],
    ["getPlaylist", (c) => c.getPlaylist("nope")],
  ];
  for (const [name, call] of missing) {
    test(`${name} of an unknown record answers null`, async () => {
      expect(await call(client)).toBeNull();
    });
  }

  test("a 404 of a list or of the random pick is a failure", async () => {
    expect(await failureOf(client.listChannelPlaylists("nope"))).toMatchObject({ status: 404, code: "not_found" });
    server.fault({ path: "/v1/videos/random", fault: { kind: "error", status: 404 } });
    expect(await failureOf(client.randomVideo({}, []))).toMatchObject({ status: 404, code: "http_error" });
  });

  test("the random pick answers null when everything is excluded", async () => {
    const all = server.data.videos.filter((video) => video.liveStatus === "live").map((video) => video.id);
    expect(await client.randomVideo({ liveStatus: "live" }, all)).toBeNull();
  });
});

describe("failures", () => {
  const NETWORK = { name: "ApiError", status: 0, code: "network", message: "Немає з'єднання із сервером каталогу" };
  const cases: Array<{ name: string; fault: Fault; want: object }> = [
    { name: "503 without a body", fault: { kind: "error", status: 503 }, want: { status: 503, code: "http_error", message: "HTTP 503" } },
    {
      name: "the server's code and message",
      fault: { kind: "error", status: 429, code: "too_many_requests", message: "Slow down" },
      want: { status: 429, code: "too_many_requests", message: "Slow down" },
    },
    {
      name: "an error status with a body that is not JSON",
      fault: { kind: "nonJson", status: 502 },
      want: { status: 502, code: "http_error", message: "HTTP 502" },
    },
    { name: "a success whose body is not JSON", fault: { kind: "nonJson" }, want: { status: 200, code: "invalid_response" } },
    { name: "a dropped connection", fault: { kind: "drop" }, want: NETWORK },
  ];
  for (const { name, fault, want } of cases) {
    test(name, async () => {
      server.fault({ path: "/v1/channels", fault });
      expect(await failureOf(client.listChannels())).toMatchObject({ name: "ApiError", ...want });
    });
  }

  test("a success without the expected envelope", async () => {
    server.fault({ path: "/v1/categories", fault: { kind: "nonJson", text: '{"item": []}' } });
    expect(await failureOf(client.listCategories())).toMatchObject({ status: 200, code: "invalid_response" });
  });

  test("a refused connection", async () => {
    const closed = await startCatalogueServer();
    await closed.close();
    expect(await failureOf(createHttpCatalogue(closed.origin).listChannels())).toEqual(NETWORK);
  });

  test("no answer within 15 s", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    try {
      server.fault({ path: "/v1/channels", fault: { kind: "hang" } });
      let settled = false;
      const result = failureOf(client.listChannels()).finally(() => (settled = true));
      // Wait for the request on the real clock; vi.waitFor would move the fake one.
      while (server.requests.length === 0) await new Promise((resolve) => setImmediate(resolve));
      await vi.advanceTimersByTimeAsync(14_999);
      expect(settled).toBe(false);
      await vi.advanceTimersByTimeAsync(1);
      expect(await result).toEqual(NETWORK);
    } finally {
      vi.useRealTimers();
    }
  });
});

describe("fuzzed answers", () => {
  function randomJson(next: () => number, depth = 0): unknown {
    const pick = Math.floor(next() * (depth > 2 ? 5 : 7));
    switch (pick) {
      case 0:
        return null;
      case 1:
        return next() < 0.5;
      case 2:
        return Math.floor(next() * 2000) - 1000;
      case 3:
        return ["", "items", "item", "error", "нічого"][Math.floor(next() * 5)];
      case 4:
        return ["items", "item", "nextCursor", "error"].reduce<Record<string, unknown>>((record, key) => {
          if (next() < 0.5) record[key] = next() < 0.5 ? [] : null;
          return record;
        }, {});
      case 5:
        return Array.from({ length: Math.floor(next() * 3) }, () => randomJson(next, depth + 1));
      default:
        return Object.fromEntries(
          ["items", "item", "nextCursor", "nextPageToken", "disabled", "error", "code"].flatMap((key) =>
            next() < 0.4 ? [[key, randomJson(next, depth + 1)]] : [],
          ),
        );
    }
  }

  const isObject = (value: unknown) => typeof value === "object" && value !== null && !Array.isArray(value);
  const operations: Array<{ path: string; call: (c: CatalogueClient) => Promise<unknown>; wellFormed: (value: unknown) => boolean }> = [
    { path: "/v1/channels", call: (c) => c.listChannels(), wellFormed: Array.isArray },
    { path: "/v1/videos/vid-001", call: (c) => c.getVideo("vid-001"), wellFormed: (v) => v === null || isObject(v) },
    {
      path: "/v1/videos",
      call: (c) => c.listVideos({}),
      wellFormed: (v) => isObject(v) && Array.isArray((v as { items: unknown }).items) && ["string", "object"].includes(typeof (v as { nextCursor: unknown }).nextCursor),
    },
    {
      path: "/v1/videos/vid-001/comments",
      call: (c) => c.listComments("vid-001"),
      wellFormed: (v) => isObject(v) && Array.isArray((v as { items: unknown }).items) && typeof (v as { disabled: unknown }).disabled === "boolean",
    },
    {
      path: "/v1/collections/archive",
      call: (c) => c.getCollection("archive"),
      wellFormed: (v) => v === null || (isObject(v) && isObject((v as { collection: unknown }).collection) && Array.isArray((v as { videos: unknown }).videos)),
    },
  ];
  const STATUSES = [200, 200, 200, 201, 404, 429, 500, 503];

  test.each([1, 2, 3, 4])("seed %i: every answer is well formed or an ApiError with the answer's status", async (seed) => {
    const next = seededRandom(seed);
    const valid = await Promise.all(operations.map(async ({ path }) => (await fetch(server.origin + path)).text()));
    for (let round = 0; round < 60; round++) {
      const index = Math.floor(next() * operations.length);
      const { path, call, wellFormed } = operations[index]!;
      const original = valid[index]!;
      const at = Math.floor(next() * original.length);
      const text =
        round % 2 === 0
          ? JSON.stringify(randomJson(next))
          : [original.slice(0, at), original.slice(0, at) + original.slice(at + 7), original.replace(/\[/g, "{")][round % 3]!;
      const status = STATUSES[Math.floor(next() * STATUSES.length)]!;
      server.reset();
      server.fault({ path, fault: { kind: "nonJson", status, text } });
      const outcome = await call(client).then(
        (value) => ({ value }),
        (error: unknown) => ({ error }),
      );
      if ("value" in outcome) {
        expect(status === 404 || (status >= 200 && status < 300)).toBe(true);
        expect(wellFormed(outcome.value)).toBe(true);
      } else {
        expect(outcome.error).toBeInstanceOf(ApiError);
        expect((outcome.error as ApiError).status).toBe(status);
        expect((outcome.error as ApiError).code).not.toBe("");
      }
    }
  });
});

describe("wrong records", () => {
  // What the client makes of one record in a list answer: left out, passed on
  // as it came, or passed on mended (a field set to undefined is missing).
  type Outcome = "dropped" | "kept" | Record<string, unknown>;
  type RecordCase = [name: string, record: (base: Record<string, unknown>) => unknown, outcome: Outcome];
  interface ListKind {
    kind: string;
    path: string;
    envelope?: Record<string, unknown>;
    base: (data: CatalogueServer["data"]) => object;
    /** The field a list names each record once by. */
    key: "id" | "slug";
    call: (c: CatalogueClient) => Promise<unknown[]>;
    cases: RecordCase[];
  }

  const patch =
    (fields: Record<string, unknown>) =>
    (base: Record<string, unknown>): unknown => ({ ...base, ...fields });
  const json = (value: unknown): unknown => JSON.parse(JSON.stringify(value));
  const LONE_SURROGATE = "vid-\ud800";
  const REPLY = {
    id: "r-2",
    authorName: "Olena",
    authorAvatarUrl: null,
    authorChannelUrl: null,
    publishedAt: "2026-11-30T10:00:00Z",
    text: "Amen",
    likeCount: 0,
    replies: [],
    replyCount: 0,
  };

  const kinds: ListKind[] = [
    {
      kind: "video",
      key: "id",
      path: "/v1/videos",
      envelope: { nextCursor: null },
      base: (data) => {
        const { tags: _tags, playlists: _playlists, ...video } = data.videos[4]!;
        return video;
      },
      call: async (c) => (await c.listVideos({})).items,
      cases: [
        ["without an id", patch({ id: undefined }), "dropped"],
        ["with a numeric id", patch({ id: 17 }), "dropped"],
        ["with an empty id", patch({ id: "" }), "dropped"],
        ["with an id that cannot go into an address", patch({ id: LONE_SURROGATE }), "dropped"],
        ["without a title", patch({ title: undefined }), "dropped"],
        ["with an object for a title", patch({ title: { uk: "Назва" } }), "dropped"],
        ["with a null channel", patch({ channelId: null }), "dropped"],
        ["with a numeric channel title", patch({ channelTitle: 5 }), "dropped"],
        ["with a numeric publication time", patch({ publishedAt: 1_700_000_000 }), "dropped"],
        ["with a null language", patch({ language: null }), "dropped"],
        ["whose category list is not an array", patch({ categorySlugs: "sermons" }), "dropped"],
        ["with an unknown live status", patch({ liveStatus: "scheduled" }), "dropped"],
        ["with a textual embeddable flag", patch({ embeddable: "yes" }), "dropped"],
        ["that is null", () => null, "dropped"],
        ["that is a text", () => "vid-005", "dropped"],
        ["that is an array", (base) => [base], "dropped"],
        ["with a publication time that is not a date", patch({ publishedAt: "yesterday" }), "kept"],
        ["with fields the client does not know", patch({ viewCount: 12, extra: { a: 1 } }), "kept"],
        ["with a textual duration", patch({ durationSeconds: "12:00" }), { durationSeconds: null }],
        ["without a duration", patch({ durationSeconds: undefined }), { durationSeconds: null }],
        ["with an object for a thumbnail", patch({ thumbnailUrl: { url: "x" } }), { thumbnailUrl: null }],
        ["with a numeric scheduled start", patch({ liveStatus: "upcoming", scheduledStartAt: 5 }), { scheduledStartAt: undefined }],
        ["with non-texts among its categories", patch({ categorySlugs: ["sermons", 5, null, "youth"] }), { categorySlugs: ["sermons", "youth"] }],
      ],
    },
    {
      kind: "channel",
      key: "id",
      path: "/v1/channels",
      base: (data) => data.channels[0]!,
      call: (c) => c.listChannels(),
      cases: [
        ["without a title", patch({ title: null }), "dropped"],
        ["whose languages are not an array", patch({ languages: null }), "dropped"],
        ["with a null description", patch({ description: null }), "dropped"],
        ["with a numeric main language", patch({ primaryLanguage: 1 }), { primaryLanguage: undefined }],
        ["with a textual subscriber count", patch({ subscriberCount: "15K" }), { subscriberCount: undefined }],
        ["with a non-text language", patch({ languages: ["uk", 3] }), { languages: ["uk"] }],
        ["with a numeric avatar", patch({ avatarUrl: 3 }), { avatarUrl: null }],
      ],
    },
    {
      kind: "category",
      key: "slug",
      path: "/v1/categories",
      base: (data) => data.categories[0]!,
      call: (c) => c.listCategories(),
      cases: [
        ["with a textual order", patch({ order: "1" }), "dropped"],
        ["without a slug", patch({ slug: undefined }), "dropped"],
      ],
    },
    {
      kind: "tag",
      key: "slug",
      path: "/v1/tags",
      base: (data) => data.tags.find((tag) => tag.kind === "person" && tag.byLanguage && tag.categories)!,
      call: (c) => c.listTags("person"),
      cases: [
        ["of an unknown kind", patch({ kind: "speaker" }), "dropped"],
        ["with a null title", patch({ title: null }), "dropped"],
        ["without a video count", patch({ videos: undefined }), "kept"],
        ["with a textual video count", patch({ videos: "12" }), { videos: undefined }],
        ["whose titles are a text", patch({ titles: "Ivan" }), { titles: undefined }],
        ["with numeric translations", patch({ titles: { ru: 5, en: "John" } }), { titles: { en: "John" } }],
        [
          "with broken counts",
          patch({ byLanguage: [{ language: "uk", videos: 3 }, { language: "ru" }], categories: "sermons" }),
          { byLanguage: [{ language: "uk", videos: 3 }], categories: undefined },
        ],
      ],
    },
    {
      kind: "collection",
      key: "slug",
      path: "/v1/collections",
      base: (data) => data.collections[0]!.collection,
      call: (c) => c.listCollections(false),
      cases: [
        ["with a numeric title", patch({ title: 42 }), "dropped"],
        ["with a null description and titles", patch({ description: null, titles: null }), { description: undefined, titles: undefined }],
      ],
    },
    {
      kind: "playlist",
      key: "id",
      path: "/v1/channels/ch-1/playlists",
      base: (data) => data.playlists[0]!.playlist,
      call: (c) => c.listChannelPlaylists("ch-1"),
      cases: [
        ["without a channel", patch({ channelId: undefined }), "dropped"],
        ["with a textual video count", patch({ videoCount: "2" }), "dropped"],
        ["with a numeric thumbnail", patch({ thumbnailUrl: 1 }), { thumbnailUrl: null }],
      ],
    },
    {
      kind: "comment",
      key: "id",
      path: "/v1/videos/vid-001/comments",
      envelope: { nextPageToken: null, disabled: false },
      base: (data) => data.comments.get("vid-001")![0]!.items[0]!,
      call: async (c) => (await c.listComments("vid-001")).items,
      cases: [
        ["without replies", patch({ replies: undefined }), "dropped"],
        ["without a like count", patch({ likeCount: undefined }), "dropped"],
        ["with a broken reply", patch({ replies: [{ id: "r-1" }, REPLY, "r-3"] }), { replies: [REPLY] }],
      ],
    },
  ];

  for (const { kind, path, envelope, base, key, call, cases } of kinds) {
    const named = (name: string) => ({ ...(json(base(server.data)) as Record<string, unknown>), [key]: name });

    test.each(cases)(`a ${kind} %s`, async (_name, record, outcome) => {
      const [before, after] = [named("before"), named("after")];
      const sent = json(record(named("sent")));
      server.fault({ path, fault: { kind: "json", body: { ...envelope, items: [before, sent, after] } } });
      const read = await call(client);
      if (outcome === "dropped") expect(read).toEqual([before, after]);
      else expect(read).toEqual([before, outcome === "kept" ? sent : json({ ...(sent as object), ...outcome }), after]);
    });

    // Lists key their entries by it: a key met twice would leave stale entries.
    test(`a ${kind} named twice in a list is kept at its first place`, async () => {
      const [first, second] = [named("first"), named("second")];
      server.fault({ path, fault: { kind: "json", body: { ...envelope, items: [first, second, { ...first, extra: 1 }, second] } } });
      expect(await call(client)).toEqual([first, second]);
    });
  }

  const INVALID = { name: "ApiError", status: 200, code: "invalid_response" };
  const singles: Array<{ name: string; path: string; body: unknown; call: (c: CatalogueClient) => Promise<unknown> }> = [
    { name: "a video without a title", path: "/v1/videos/vid-001", body: { item: { id: "vid-001" } }, call: (c) => c.getVideo("vid-001") },
    { name: "stats that are a list", path: "/v1/videos/vid-001/stats", body: { item: [] }, call: (c) => c.getVideoStats("vid-001") },
    { name: "a channel without a title", path: "/v1/channels/ch-1", body: { item: { id: "ch-1" } }, call: (c) => c.getChannel("ch-1") },
    {
      name: "a collection with a numeric title",
      path: "/v1/collections/archive",
      body: { item: { slug: "archive", title: 42 }, items: [] },
      call: (c) => c.getCollection("archive"),
    },
    { name: "a playlist that is a text", path: "/v1/playlists/pl-1", body: { item: "pl-1", items: [] }, call: (c) => c.getPlaylist("pl-1") },
    { name: "a random video without an id", path: "/v1/videos/random", body: { item: { title: "Lucky" } }, call: (c) => c.randomVideo({}, []) },
  ];
  test.each(singles)("$name fails as an invalid answer", async ({ path, body, call }) => {
    server.fault({ path, fault: { kind: "json", body } });
    expect(await failureOf(call(client))).toMatchObject(INVALID);
  });

  test("a video's broken tags and playlists are left out, its translations read as missing", async () => {
    const right = json(server.data.videos.find((video) => video.tags && video.tags.length > 0 && video.playlists?.length)!) as VideoDetail;
    const tag = right.tags![0]!;
    const tags = [tag, { ...tag, slug: 5 }, "topic", { ...tag, titles: { ru: 7, en: "Word" } }];
    server.fault({ path: "/v1/videos/vid-001", fault: { kind: "json", body: { item: { ...right, tags, playlists: [null, ...right.playlists!] } } } });
    expect(await client.getVideo("vid-001")).toEqual({ ...right, tags: [tag, { ...tag, titles: { en: "Word" } }] });
    server.reset();
    server.fault({ path: "/v1/videos/vid-001", fault: { kind: "json", body: { item: { ...right, tags: "none", playlists: {} } } } });
    const { tags: _tags, playlists: _playlists, ...video } = right;
    expect(await client.getVideo("vid-001")).toEqual(video);
  });

  test("a collection's and a playlist's unreadable videos are left out", async () => {
    const videos = json(server.data.videos.slice(0, 2).map(({ tags: _t, playlists: _p, ...video }) => video)) as Video[];
    const items = [videos[0], { ...videos[1], id: null }, videos[1]];
    server.fault({ path: "/v1/collections/archive", fault: { kind: "json", body: { item: { slug: "archive", title: "Архів" }, items } } });
    server.fault({ path: "/v1/playlists/pl-1", fault: { kind: "json", body: { item: server.data.playlists[0]!.playlist, items } } });
    expect((await client.getCollection("archive"))?.videos).toEqual(videos);
    expect((await client.getPlaylist("pl-1"))?.videos).toEqual(videos);
  });

  test("stats of the wrong types read as unknown, broken chapters are left out", async () => {
    const chapters = [{ start: 0, title: "Intro" }, { start: "95", title: "Middle" }, { start: 200 }, null];
    server.fault({ path: "/v1/videos/vid-001/stats", fault: { kind: "json", body: { item: { viewCount: "1.2K", likeCount: null, commentCount: 4, chapters } } } });
    expect(await client.getVideoStats("vid-001")).toEqual({ likeCount: null, commentCount: 4, chapters: [{ start: 0, title: "Intro" }] });
  });

  test.each([
    ["an empty text", ""],
    ["a number", 12],
    ["an object", { next: "x" }],
  ])("a paging token that is %s means no further page", async (_name, token) => {
    server.fault({ path: "/v1/videos", fault: { kind: "json", body: { items: [], nextCursor: token } } });
    server.fault({ path: "/v1/videos/vid-001/comments", fault: { kind: "json", body: { items: [], nextPageToken: token, disabled: false } } });
    expect((await client.listVideos({})).nextCursor).toBeNull();
    expect((await client.listComments("vid-001")).nextPageToken).toBeNull();
  });

  test("replies nested deeper than the stack allows fail as an invalid answer", async () => {
    const depth = 20_000;
    const reply = '{"id":"c","authorName":"a","authorAvatarUrl":null,"authorChannelUrl":null,"publishedAt":"x","text":"t","likeCount":0,"replyCount":0,"replies":[';
    const text = `{"items":[${reply.repeat(depth)}${"]}".repeat(depth)}],"nextPageToken":null,"disabled":false}`;
    server.fault({ path: "/v1/videos/vid-001/comments", fault: { kind: "nonJson", text } });
    expect(await failureOf(client.listComments("vid-001"))).toMatchObject(INVALID);
  });
});
