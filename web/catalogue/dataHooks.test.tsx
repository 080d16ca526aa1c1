// The data hooks with a real QueryClient, the real settings and library
// providers, and the HTTP client talking to the fixture catalogue API.
import { QueryClientProvider, type QueryClient } from "@tanstack/react-query";
import { act, render, renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterAll, afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import type { CatalogueServer } from "../../tests/fixtures/catalogue-api/server";
import { LibraryProvider, useLibrary } from "../library";
import type { Settings } from "../kit/settings";
import { SettingsProvider, useSettings, useSettingsActions } from "../kit/SettingsProvider";
import { withI18n } from "../testing/i18n";
import { installMatchMedia } from "../testing/matchMedia";
import { createTestQueryClient } from "../testing/queryClient";
import {
  useCategories,
  useChannels,
  useCollection,
  useCollections,
  useComments,
  usePlaylist,
  useTags,
  useVideo,
  useVideoFeed,
  useVideos,
  useVideosByIds,
  useVideoStats,
  useVisibleChannels,
} from "./dataHooks";
import { catalogueQueries } from "./catalogueQueries";
import type { Video } from "./records";

const fixture = vi.hoisted(() => ({ server: undefined as unknown as CatalogueServer }));

vi.mock("./catalogue", async () => {
  const { startCatalogueServer } = await import("../../tests/fixtures/catalogue-api/server");
  const { createHttpCatalogue } = await import("./httpCatalogue");
  fixture.server = await startCatalogueServer();
  return { catalogue: createHttpCatalogue(fixture.server.origin) };
});

const server = () => fixture.server;
const urls = () => server().requests.map((request) => request.url);
const ALL_LANGUAGES = { uiLanguage: "uk", contentLanguages: ["uk", "ru", "en"] };

beforeEach(() => {
  installMatchMedia();
});
afterEach(() => server().reset());
afterAll(() => server().close());

interface Stored {
  settings?: Record<string, unknown>;
  hidden?: string[];
  queryClient?: QueryClient;
}

function providers({ settings = ALL_LANGUAGES, hidden = [], queryClient = createTestQueryClient() }: Stored) {
  localStorage.setItem("vm.settings.v1", JSON.stringify(settings));
  localStorage.setItem("vm.library.v1", JSON.stringify({ hiddenChannels: hidden.map((id) => ({ id, at: 1 })) }));
  const { wrapper: I18n } = withI18n();
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={queryClient}>
      <I18n>
        <SettingsProvider>
          <LibraryProvider>{children}</LibraryProvider>
        </SettingsProvider>
      </I18n>
    </QueryClientProvider>
  );
  return { queryClient, wrapper };
}

function renderData<P, T>(hook: (props: P) => T, stored: Stored = {}, initialProps?: P) {
  const { queryClient, wrapper } = providers(stored);
  const view = renderHook((props: P) => ({ query: hook(props), settings: useSettings(), library: useLibrary() }), {
    wrapper,
    initialProps: initialProps as P,
  });
  return { ...view, queryClient };
}

async function loaded<T extends { isSuccess: boolean }>(view: { result: { current: { query: T } } }) {
  await waitFor(() => expect(view.result.current.query.isSuccess).toBe(true));
  return view.result.current.query;
}

const channelsOf = (videos: Video[]) => [...new Set(videos.map((video) => video.channelId))].sort();
const countOf = (channelId: string) => server().data.videos.filter((video) => video.channelId === channelId).length;

describe("useVideos", () => {
  const cases = [
    {
      name: "adds the content languages and und",
      settings: { uiLanguage: "ru", contentLanguages: ["uk", "ru"] },
      query: { limit: 5 },
      url: "/v1/videos?languages=uk%2Cru%2Cund&limit=5",
      key: ["videos", { languages: ["uk", "ru", "und"], limit: 5 }],
    },
    {
      name: "keeps a query's own languages",
      settings: { uiLanguage: "ru", contentLanguages: ["uk", "ru"] },
      query: { languages: ["en"], limit: 5 },
      url: "/v1/videos?languages=en&limit=5",
      key: ["videos", { languages: ["en"], limit: 5 }],
    },
  ];
  for (const { name, settings, query, url, key } of cases) {
    test(name, async () => {
      const view = renderData(() => useVideos(query), { settings });
      await loaded(view);
      expect(urls()).toEqual([url]);
      expect(view.queryClient.getQueryCache().find({ queryKey: key, exact: true })).toBeDefined();
    });
  }

  const hiddenCases = [
    { name: "drops the videos of hidden channels", query: { limit: 60 }, want: ["ch-1", "ch-3", "ch-4", "ch-5", "ch-6"] },
    { name: "keeps them on the channel's own list", query: { channelId: "ch-2", limit: 60 }, want: ["ch-2"] },
    { name: "drops them from a list of channels", query: { channelIds: ["ch-2", "ch-3"], limit: 60 }, want: ["ch-3"] },
  ];
  for (const { name, query, want } of hiddenCases) {
    test(name, async () => {
      const view = renderData(() => useVideos(query), { hidden: ["ch-2"] });
      expect(channelsOf((await loaded(view)).data!)).toEqual(want);
    });
  }

  test("showing a hidden channel again needs no request", async () => {
    const view = renderData(() => useVideos({ limit: 60 }), { hidden: ["ch-2"] });
    expect((await loaded(view)).data).toHaveLength(60 - countOf("ch-2"));
    act(() => view.result.current.library.toggleHiddenChannel("ch-2"));
    expect(view.result.current.query.data).toHaveLength(60);
    expect(urls()).toHaveLength(1);
  });

  test("makes no request while disabled", async () => {
    const view = renderData(() => useVideos({}, { enabled: false }));
    await act(async () => {});
    expect(view.result.current.query).toMatchObject({ fetchStatus: "idle", data: undefined });
    expect(urls()).toEqual([]);
  });
});

describe("useVideoFeed", () => {
  test("filters each page by itself and follows the server's cursor", async () => {
    const view = renderData(() => useVideoFeed({ limit: 25 }), { hidden: ["ch-1"] });
    const first = await loaded(view);
    const page = first.data!.pages[0]!;
    const firstPageIds = server().data.videos.slice(0, 25).filter((video) => video.channelId !== "ch-1");
    expect(page.items.map((video) => video.id)).toEqual(firstPageIds.map((video) => video.id));
    expect(page.nextCursor).not.toBeNull();

    await act(() => view.result.current.query.fetchNextPage());
    await waitFor(() => expect(view.result.current.query.data!.pages).toHaveLength(2));
    expect(urls()[1]).toBe(`/v1/videos?languages=uk%2Cru%2Cen%2Cund&cursor=${encodeURIComponent(page.nextCursor!)}&limit=25`);
    await act(() => view.result.current.query.fetchNextPage());
    await waitFor(() => expect(view.result.current.query.data!.pages).toHaveLength(3));
    const { pages } = view.result.current.query.data!;
    expect(pages.map((entry) => channelsOf(entry.items).includes("ch-1"))).toEqual([false, false, false]);
    expect(pages.flatMap((entry) => entry.items)).toHaveLength(60 - countOf("ch-1"));
    expect(view.result.current.query.hasNextPage).toBe(false);
  });
});

describe("useVideosByIds", () => {
  const known = () => server().data.videos.map((video) => video.id);

  test("asks in pieces of 50 and answers in the order of the ids", async () => {
    // 120 ids: the 60 known ones backwards, each followed by an unknown one,
    // and one known id listed twice.
    const ids = known()
      .reverse()
      .flatMap((id) => [id, `ghost-${id}`]);
    ids.splice(1, 1, "vid-001");
    const view = renderData(() => useVideosByIds(ids));
    const { data } = await loaded(view);
    const sent = server().requests.map((request) => new URL(request.url, "http://x").searchParams.get("ids")!.split(","));
    expect(sent.map((piece) => piece.length)).toEqual([50, 50, 20]);
    expect(sent.flat()).toEqual(ids);
    expect(data!.map((video) => video.id)).toEqual(ids.filter((id) => !id.startsWith("ghost-")));
    expect(data!.filter((video) => video.id === "vid-001")).toHaveLength(2);
  });

  test("keeps the last answer shown while a changed list loads", async () => {
    const view = renderData((ids: string[]) => useVideosByIds(ids), {}, ["vid-002", "vid-001"]);
    const before = (await loaded(view)).data;
    server().fault({ path: "/v1/videos", fault: { kind: "slow", ms: 200 } });
    view.rerender(["vid-003"]);
    expect(view.result.current.query).toMatchObject({ isPlaceholderData: true, data: before });
    await waitFor(() => expect(view.result.current.query.isPlaceholderData).toBe(false));
    expect(view.result.current.query.data!.map((video) => video.id)).toEqual(["vid-003"]);
  });

  test("a failed piece fails the whole query, which is retried whole", async () => {
    server().fault({ path: "/v1/videos", fault: { kind: "error", status: 500 }, times: 1 });
    const ids = known().concat(known()).slice(0, 70);
    const view = renderData(() => useVideosByIds(ids));
    await loaded(view);
    // Two pieces failed together, then both were asked again.
    const pieces = server().requests.map((request) => new URL(request.url, "http://x").searchParams.get("ids"));
    expect(pieces).toHaveLength(4);
    expect(pieces.slice(2).sort()).toEqual(pieces.slice(0, 2).sort());
    expect(view.result.current.query.data).toHaveLength(70);
  });

  test("asks nothing for no ids", async () => {
    const view = renderData(() => useVideosByIds([]));
    await act(async () => {});
    expect(view.result.current.query).toMatchObject({ fetchStatus: "idle", data: undefined });
    expect(urls()).toEqual([]);
  });
});

describe("channels", () => {
  test("the visible channels share the one channel list request", async () => {
    const view = renderData(() => ({ all: useChannels(), visible: useVisibleChannels() }), {
      settings: { uiLanguage: "uk", contentLanguages: ["uk", "ru"] },
      hidden: ["ch-6"],
    });
    await waitFor(() => expect(view.result.current.query.visible.isSuccess).toBe(true));
    expect(view.result.current.query.all.data).toHaveLength(6);
    // ch-4 publishes mainly in English; ch-5 names no main language.
    expect(view.result.current.query.visible.data!.map((channel) => channel.id)).toEqual(["ch-1", "ch-2", "ch-3", "ch-5"]);
    expect(urls()).toEqual(["/v1/channels"]);
  });
});

describe("localised titles", () => {
  const titles = (records: Array<{ title: string }> | undefined) => records?.map((record) => record.title);
  const cases: Array<{ name: string; language: string; useHook: () => { isSuccess: boolean; data: unknown }; pick: (data: never) => unknown; want: unknown }> = [
    {
      name: "categories in Russian; a slug without a translation keeps its title",
      language: "ru",
      useHook: useCategories,
      pick: (data: Array<{ title: string }>) => titles(data),
      want: ["Проповеди", "Библейские исследования", "Молодёжь", "Музыка", "Короткие видео", "Діти", "Другое"],
    },
    {
      name: "categories in Ukrainian as answered",
      language: "uk",
      useHook: useCategories,
      pick: (data: Array<{ title: string }>) => titles(data),
      want: ["Проповіді", "Біблійні дослідження", "Молодь", "Музика", "Короткі відео", "Діти", "Інше"],
    },
    {
      name: "speakers in English, transliterated without an English title",
      language: "en",
      useHook: () => useTags("person"),
      pick: (data: Array<{ title: string }>) => titles(data),
      want: ["Ivan Petrenko", "Olena Koval", "Yurii Moroz"],
    },
    {
      name: "speakers in Russian are never transliterated",
      language: "ru",
      useHook: () => useTags("person"),
      pick: (data: Array<{ title: string }>) => titles(data),
      want: ["Иван Петренко", "Елена Коваль", "Юрій Мороз"],
    },
    {
      name: "topics in English keep an untranslated title",
      language: "en",
      useHook: () => useTags("topic"),
      pick: (data: Array<{ title: string }>) => titles(data),
      want: ["Hope", "Prayer", "Сімейне життя"],
    },
    {
      name: "home collections in Russian, in the server's order",
      language: "ru",
      useHook: () => useCollections(true),
      pick: (data: Array<{ title: string }>) => titles(data),
      want: ["Для молоді", "Лучшие проповеди"],
    },
    {
      name: "a video's tags in English",
      language: "en",
      useHook: () => useVideo("vid-001"),
      pick: (data: { tags: Array<{ title: string }> }) => titles(data.tags),
      want: ["Ivan Petrenko", "Hope"],
    },
  ];
  for (const { name, language, useHook, pick, want } of cases) {
    test(name, async () => {
      const view = renderData(useHook, { settings: { uiLanguage: language, contentLanguages: ["uk"] } });
      expect(pick((await loaded(view)).data as never)).toEqual(want);
    });
  }

  test("a new interface language needs no request", async () => {
    const view = renderData(useCategories, { settings: { uiLanguage: "uk", contentLanguages: ["uk"] } });
    await loaded(view);
    act(() => view.result.current.settings.update({ uiLanguage: "en" }));
    expect(view.result.current.query.data?.find((category) => category.slug === "muzyka")?.title).toBe("Music");
    expect(urls()).toEqual(["/v1/categories"]);
  });
});

describe("single records", () => {
  test("an unknown video is null", async () => {
    const view = renderData(() => useVideo("ghost"));
    expect((await loaded(view)).data).toBeNull();
  });

  test("a collection: title localised, hidden channels' videos dropped; unknown is null", async () => {
    const view = renderData(() => ({ found: useCollection("for-youth"), missing: useCollection("nope") }), {
      settings: { uiLanguage: "en", contentLanguages: ["uk"] },
      hidden: ["ch-1"],
    });
    await waitFor(() => expect(view.result.current.query.found.isSuccess && view.result.current.query.missing.isSuccess).toBe(true));
    const { collection, videos } = view.result.current.query.found.data!;
    expect(collection.title).toBe("For youth");
    const inCollection = server().data.collections.find((entry) => entry.collection.slug === "for-youth")!.videoIds;
    const channelOf = (id: string) => server().data.videos.find((video) => video.id === id)!.channelId;
    expect(inCollection.some((id) => channelOf(id) === "ch-1")).toBe(true);
    expect(videos.map((video) => video.id)).toEqual(inCollection.filter((id) => channelOf(id) !== "ch-1"));
    expect(view.result.current.query.missing.data).toBeNull();
  });

  test("a playlist of a hidden channel keeps the playlist and loses its videos", async () => {
    const view = renderData(() => usePlaylist("pl-1"), { hidden: ["ch-1"] });
    const { data } = await loaded(view);
    expect(data).toMatchObject({ playlist: { id: "pl-1", channelId: "ch-1" }, videos: [] });
  });

  test("statistics are not retried", async () => {
    server().fault({ path: "/v1/videos/vid-001/stats", fault: { kind: "error", status: 500 } });
    const view = renderData(() => useVideoStats("vid-001"));
    await waitFor(() => expect(view.result.current.query.isError).toBe(true));
    expect(view.result.current.query.error).toMatchObject({ status: 500, code: "http_error" });
    expect(urls()).toEqual(["/v1/videos/vid-001/stats"]);
  });

  test("comments page by the server's token, and only when enabled", async () => {
    const view = renderData((enabled: boolean) => useComments("vid-001", enabled), {}, false as boolean);
    await act(async () => {});
    expect(urls()).toEqual([]);
    view.rerender(true);
    expect((await loaded(view)).data!.pages).toHaveLength(1);
    await act(() => view.result.current.query.fetchNextPage());
    await waitFor(() => expect(view.result.current.query.data!.pages).toHaveLength(2));
    expect(urls()).toEqual(["/v1/videos/vid-001/comments", "/v1/videos/vid-001/comments?page=page-2"]);
    expect(view.result.current.query.data!.pages.map((page) => page.items.length)).toEqual([3, 2]);
    expect(view.result.current.query.hasNextPage).toBe(false);
  });
});

describe("one cache entry per read", () => {
  test("a prefetched answer serves the hook at once, and invalidating its key asks again", async () => {
    const queryClient = createTestQueryClient();
    await queryClient.prefetchQuery(catalogueQueries.categories());
    const view = renderData(useCategories, { queryClient });
    expect(view.result.current.query.isSuccess).toBe(true);
    await act(() => queryClient.invalidateQueries({ queryKey: catalogueQueries.categories().queryKey }));
    expect(urls()).toEqual(["/v1/categories", "/v1/categories"]);
  });

  test("a settings change renders again only the hooks that read that setting", async () => {
    const { queryClient, wrapper: Providers } = providers({});
    let renders = 0;
    function Reader() {
      renders += 1;
      useVideos({ limit: 5 });
      useVideoFeed({ limit: 5 });
      useCategories();
      useVisibleChannels();
      useCollection("for-youth");
      return null;
    }
    let update: (partial: Partial<Settings>) => void = () => undefined;
    function Changer() {
      update = useSettingsActions().update;
      return null;
    }
    render(
      <Providers>
        <Reader />
        <Changer />
      </Providers>,
    );
    await waitFor(() => expect(queryClient.isFetching()).toBe(0));
    const settled = renders;
    act(() => update({ theme: "dark", home: { showShorts: false, showRandomFind: false } }));
    expect(renders).toBe(settled);
    act(() => update({ uiLanguage: "en" }));
    expect(renders).toBeGreaterThan(settled);
  });
});
