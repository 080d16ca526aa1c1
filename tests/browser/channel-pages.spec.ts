// The channel list, a channel's page and a playlist's page of the whole
// application against a fixture catalogue API on loopback (six channels, each
// with one playlist of its videos oldest first; ch-1 has a second one, pl-1b).
import type { Locator, Page } from "@playwright/test";
import type { Channel, Video } from "../../web/catalogue/records";
import { expect, openApp, test, videoRequests } from "./catalogueHarness";

const UK_ONLY = { uiLanguage: "en", contentLanguages: ["uk"] };
const ALL_LANGUAGES = { uiLanguage: "en", contentLanguages: ["uk", "ru", "en"] };

const apiUrls = (api: { requests: readonly { url: string }[] }) => api.requests.map((request) => request.url);
const route = (page: Page) => page.evaluate(() => location.hash.slice(1));
const historyLength = (page: Page) => page.evaluate(() => history.length);
const rows = (page: Page) => page.locator("main ol > li a");

/** Moves the page's fake clock on a second at a time (through the retries' waits) until the locator shows. */
async function untilVisible(page: Page, locator: Locator) {
  await expect
    .poll(async () => {
      if (await locator.isVisible()) return true;
      await page.clock.runFor(1000);
      return false;
    })
    .toBe(true);
}

test.describe("channel list", () => {
  test("lists the visible channels of the content languages with their count, and asks once", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/channels", { settings: UK_ONLY, library: { hiddenChannels: [{ id: "ch-5", at: 1 }] } });
    await expect(page.getByRole("heading", { name: "Channels", level: 1 })).toBeVisible();
    // ch-1 and ch-2 are Ukrainian, ch-6 names no main language; ch-5 is hidden, ch-3 and ch-4 of other languages.
    await expect(page.locator("main a[href^='#/channels/']")).toHaveText([/Слово життя/, /Надія ТБ/, /Пісні хвали/]);
    await expect(page.getByText("3 channels")).toBeVisible();
    await expect(page.getByRole("textbox", { name: "Find a channel" })).toHaveCount(0);
    expect(apiUrls(catalogueApi)).toEqual(["/v1/channels"]);
  });

  test("offers the name filter from 13 channels on, and says when nothing matches", async ({ page, catalogueApi }) => {
    const base = catalogueApi.data.channels[0]!;
    const channels: Channel[] = Array.from({ length: 13 }, (_, n) => ({ ...base, id: `c-${n}`, title: n === 7 ? "Голос НАДІЇ" : `Канал ${n}` }));
    catalogueApi.fault({ path: "/v1/channels", fault: { kind: "json", body: { items: channels } } });
    await openApp(page, catalogueApi, "/channels", { settings: UK_ONLY });
    await expect(page.getByText("13 channels")).toBeVisible();
    const filter = page.getByRole("textbox", { name: "Find a channel" });
    await filter.fill("  надії ");
    await expect(page.getByText("Showing 1 of 13")).toBeVisible();
    await expect(page.locator("main a[href^='#/channels/']")).toHaveText([/Голос НАДІЇ/]);
    await filter.fill("нема");
    await expect(page.getByText("No channels with that name")).toBeVisible();
  });

  test("twelve channels show no filter", async ({ page, catalogueApi }) => {
    const base = catalogueApi.data.channels[0]!;
    catalogueApi.fault({ path: "/v1/channels", fault: { kind: "json", body: { items: Array.from({ length: 12 }, (_, n) => ({ ...base, id: `c-${n}` })) } } });
    await openApp(page, catalogueApi, "/channels", { settings: UK_ONLY });
    await expect(page.getByText("12 channels")).toBeVisible();
    await expect(page.getByRole("textbox", { name: "Find a channel" })).toHaveCount(0);
  });

  test("no channels at all show the empty state", async ({ page, catalogueApi }) => {
    catalogueApi.fault({ path: "/v1/channels", fault: { kind: "json", body: { items: [] } } });
    await openApp(page, catalogueApi, "/channels", { settings: UK_ONLY });
    await expect(page.getByText("No channels yet")).toBeVisible();
  });

  test("a failing list shows the load error after its retries, and the retry loads it", async ({ page, catalogueApi }) => {
    await page.clock.install();
    catalogueApi.fault({ path: "/v1/channels", fault: { kind: "error", status: 503 } });
    await openApp(page, catalogueApi, "/channels", { settings: UK_ONLY });
    await untilVisible(page, page.getByText("Couldn't load the data"));
    expect(apiUrls(catalogueApi)).toEqual(["/v1/channels", "/v1/channels", "/v1/channels"]);
    catalogueApi.reset();
    await page.getByRole("button", { name: "Try again" }).click();
    await expect(page.locator("main a[href^='#/channels/']").first()).toBeVisible();
  });
});

test.describe("channel page", () => {
  test("asks for the channel, its playlists and its videos, and shows its header", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/channels/ch-1", { settings: ALL_LANGUAGES });
    await expect(page.getByRole("heading", { name: "Слово життя", level: 1 })).toBeVisible();
    await expect(page.locator("main article").first()).toBeVisible();
    // The filter row reads the categories and the channels.
    expect(apiUrls(catalogueApi).sort()).toEqual(
      [
        "/v1/categories",
        "/v1/channels",
        "/v1/channels/ch-1",
        "/v1/channels/ch-1/playlists",
        "/v1/videos?languages=uk%2Cru%2Cen%2Cund&channel=ch-1&limit=36",
      ].sort(),
    );
    await expect(page.getByText("Ukrainian · 15.4K subscribers")).toBeVisible();
    await expect(page.getByText("Опис каналу «Слово життя».")).toBeVisible();
    await expect(page.getByRole("tab")).toHaveText(["Videos", "Playlists2"]);
    await expect(page.getByRole("tablist", { name: "Channel sections" })).toBeVisible();
  });

  test("keeps the tab in the address by replacing it, and keeps the filters across tabs", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/channels/ch-1", { settings: ALL_LANGUAGES });
    await expect(page.locator("main article").first()).toBeVisible();
    // The category filter offers only the channel's own categories.
    const category = page.getByRole("combobox", { name: "Category" });
    await expect(category.locator("option")).toHaveText(["All categories", "Sermons", "Youth", "Music"]);
    await category.selectOption({ label: "Youth" });
    const last = () => videoRequests(catalogueApi).at(-1);
    await expect.poll(last).toBe("/v1/videos?languages=uk%2Cru%2Cen%2Cund&category=youth&channel=ch-1&limit=36");
    await page.getByRole("textbox", { name: "Search this channel" }).fill("Надія");
    await expect.poll(last).toBe("/v1/videos?languages=uk%2Cru%2Cen%2Cund&category=youth&channel=ch-1&q=%D0%9D%D0%B0%D0%B4%D1%96%D1%8F&sort=relevance&limit=36");

    const before = await historyLength(page);
    await page.getByRole("tab", { name: /Playlists/ }).click();
    expect(await route(page)).toBe("/channels/ch-1?tab=playlists");
    await expect(page.locator("main article h3")).toHaveText(["Усі відео: Слово життя", "Вибране"]);
    expect(await page.locator("main article > a").evaluateAll((links) => links.map((link) => link.getAttribute("href")))).toEqual([
      "#/playlists/pl-1",
      "#/playlists/pl-1b",
    ]);
    await expect(page.getByRole("combobox", { name: "Category" })).toHaveCount(0);
    await page.getByRole("tab", { name: "Videos" }).click();
    expect(await route(page)).toBe("/channels/ch-1");
    expect(await historyLength(page)).toBe(before);
    await expect(page.getByRole("combobox", { name: "Category" })).toHaveValue("youth");
    await expect(page.getByRole("textbox", { name: "Search this channel" })).toHaveValue("Надія");
  });

  test("opens on the playlists tab from the address, but not for a channel without playlists", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/channels/ch-2?tab=playlists", { settings: ALL_LANGUAGES });
    await expect(page.getByRole("tab", { name: /Playlists/ })).toHaveAttribute("aria-selected", "true");
    await expect(page.locator("main article h3")).toHaveText(["Усі відео: Надія ТБ"]);
    expect(videoRequests(catalogueApi)).toEqual([]);

    catalogueApi.fault({ path: "/v1/channels/ch-3/playlists", fault: { kind: "json", body: { items: [] } } });
    await page.goto(page.url().replace(/#.*/, "#/channels/ch-3?tab=playlists"));
    await expect(page.getByRole("tab", { name: "Videos" })).toHaveAttribute("aria-selected", "true");
    await expect(page.getByRole("tab")).toHaveCount(1);
    await expect(page.locator("main article").first()).toBeVisible();
  });

  test("favourite and hide buttons change the library; a hidden channel still shows its videos", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/channels/ch-2", { settings: ALL_LANGUAGES });
    const stored = () => page.evaluate(() => JSON.parse(localStorage.getItem("vm.library.v1") ?? "{}") as { favoriteChannels?: { id: string }[]; hiddenChannels?: { id: string }[] });
    const favorite = page.getByRole("button", { name: "Add to favourites" });
    await favorite.click();
    await expect(page.getByRole("button", { name: "In favourites" })).toHaveAttribute("aria-pressed", "true");
    await page.getByRole("button", { name: "Hide channel" }).click();
    await expect(page.getByRole("button", { name: "Show again" })).toHaveAttribute("aria-pressed", "true");
    await expect(page.getByText("Channel hidden: its videos don't appear in collections, feeds or search.")).toBeVisible();
    await expect.poll(async () => [(await stored()).favoriteChannels?.map((e) => e.id), (await stored()).hiddenChannels?.map((e) => e.id)]).toEqual([["ch-2"], ["ch-2"]]);
    await expect(page.locator("main article").first()).toBeVisible();
    await page.getByRole("button", { name: "Show again" }).click();
    await expect(page.getByRole("button", { name: "Hide channel" })).toHaveAttribute("aria-pressed", "false");
  });

  test("shows the not-found state for an unknown or failing channel, asking with the id encoded", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/channels/a%2Fb%20c%3F", { settings: UK_ONLY });
    await expect(page.getByRole("heading", { name: "Channel not found" })).toBeVisible();
    expect(apiUrls(catalogueApi)).toEqual(["/v1/channels/a%2Fb%20c%3F"]);
    await page.clock.install();
    catalogueApi.fault({ path: "/v1/channels/ch-1", fault: { kind: "error", status: 500 } });
    await page.goto(page.url().replace(/#.*/, "#/channels/ch-1"));
    await untilVisible(page, page.getByRole("heading", { name: "Channel not found" }));
    await expect(page.getByRole("button", { name: "Try again" })).toHaveCount(0);
  });
});

test.describe("playlist page", () => {
  const pl1 = (api: { data: { videos: Video[] } }) =>
    api.data.videos.filter((video) => video.channelId === "ch-1").map((video) => video.id).reverse();
  const rowNumbers = (page: Page) => rows(page).evaluateAll((links) => links.map((link) => [link.querySelector("span")!.textContent, link.getAttribute("href")]));

  test("lists the videos in the author's order and plays the first", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/playlists/pl-1", { settings: UK_ONLY });
    const ids = pl1(catalogueApi);
    await expect(page.getByRole("heading", { name: "Усі відео: Слово життя", level: 1 })).toBeVisible();
    expect(apiUrls(catalogueApi)).toEqual(["/v1/playlists/pl-1"]);
    await expect(page.getByText(`${ids.length} videos`)).toBeVisible();
    await expect(page.getByRole("link", { name: "Слово життя" })).toHaveAttribute("href", "#/channels/ch-1");
    await expect.poll(() => rowNumbers(page)).toEqual(ids.map((id, index) => [String(index + 1), `#/watch/${id}?list=pl-1`]));
    await page.getByRole("button", { name: "Play" }).click();
    expect(await route(page)).toBe(`/watch/${ids[0]}?list=pl-1`);
  });

  test("continues after the furthest video started, and the order choice renumbers, moves the target and survives a reload", async ({ page, catalogueApi }) => {
    const ids = pl1(catalogueApi);
    await openApp(page, catalogueApi, "/playlists/pl-1", {
      settings: UK_ONLY,
      library: { progress: [{ id: ids[5]!, time: 1000, duration: 1000, at: 2 }, { id: ids[2]!, time: 10, duration: 1000, at: 1 }] },
      items: { "vm.playlistOrder": JSON.stringify({ "pl-2": "newest", junk: 7 }) },
    });
    // #6 is finished, so the next one; #3 started earlier in the list does not count.
    await expect(page.getByRole("button", { name: "Continue from #7" })).toBeVisible();
    await page.getByRole("button", { name: "From the start" }).waitFor();
    await expect(page.getByRole("button", { name: "Author's order" })).toHaveAttribute("aria-pressed", "true");
    await expect(rows(page).nth(5)).toContainText("Watched");
    // A position of 10 s shows a strip in the row, though a card would show none.
    await expect(rows(page).nth(2).locator("[data-progress]")).toHaveAttribute("style", /width: 1%/);

    await page.getByRole("button", { name: "Newest first" }).click();
    await expect.poll(async () => (await rowNumbers(page)).map(([number, href]) => `${number} ${href}`)).toEqual(
      [...ids].reverse().map((id, index) => `${index + 1} #/watch/${id}?list=pl-1`),
    );
    // Now the started one stands after the finished one: it is #8.
    await expect(page.getByRole("button", { name: "Continue from #8" })).toBeVisible();
    await page.reload();
    await expect(page.getByRole("button", { name: "Newest first" })).toHaveAttribute("aria-pressed", "true");
    await expect(page.getByRole("button", { name: "Continue from #8" })).toBeVisible();
    expect(await page.evaluate(() => JSON.parse(localStorage.getItem("vm.playlistOrder")!))).toEqual({ "pl-2": "newest", "pl-1": "newest" });
    // The choice belongs to this playlist only.
    await page.goto(page.url().replace(/#.*/, "#/playlists/pl-1b"));
    await expect(page.getByRole("button", { name: "Author's order" })).toHaveAttribute("aria-pressed", "true");
  });

  test("a stored order that is not an object counts as none", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/playlists/pl-1", { settings: UK_ONLY, items: { "vm.playlistOrder": '["pl-1"]' } });
    await expect(page.getByRole("button", { name: "Author's order" })).toHaveAttribute("aria-pressed", "true");
    await page.getByRole("button", { name: "Newest first" }).click();
    await expect.poll(() => page.evaluate(() => localStorage.getItem("vm.playlistOrder"))).toBe('{"pl-1":"newest"}');
  });

  test("shows the not-found state for a playlist that is unknown or has no videos, asking with the id encoded", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/playlists/PL%20x%2F1", { settings: UK_ONLY });
    await expect(page.getByRole("heading", { name: "Playlist not found" })).toBeVisible();
    expect(apiUrls(catalogueApi)).toEqual(["/v1/playlists/PL%20x%2F1"]);
    const playlist = catalogueApi.data.playlists[0]!.playlist;
    catalogueApi.fault({ path: "/v1/playlists/pl-1", fault: { kind: "json", body: { item: playlist, items: [] } } });
    await page.goto(page.url().replace(/#.*/, "#/playlists/pl-1"));
    await expect(page.getByRole("heading", { name: "Playlist not found" })).toBeVisible();
  });

  test("an answer without the playlist's videos is a load error with a retry", async ({ page, catalogueApi }) => {
    await page.clock.install();
    const playlist = catalogueApi.data.playlists[0]!.playlist;
    catalogueApi.fault({ path: "/v1/playlists/pl-1", fault: { kind: "json", body: { item: playlist } } });
    await openApp(page, catalogueApi, "/playlists/pl-1", { settings: UK_ONLY });
    await untilVisible(page, page.getByText("Couldn't load the data"));
    catalogueApi.reset();
    await page.getByRole("button", { name: "Try again" }).click();
    await expect(page.getByRole("heading", { name: playlist.title, level: 1 })).toBeVisible();
  });

  test("shows a playlist of 1000 videos whole", async ({ page, catalogueApi }) => {
    const base = catalogueApi.data.videos[5]!;
    const videos = Array.from({ length: 1000 }, (_, n) => ({ ...base, tags: undefined, playlists: undefined, id: `big-${n}`, title: `Video ${n + 1}` }));
    const playlist = { ...catalogueApi.data.playlists[0]!.playlist, id: "big", videoCount: 1000 };
    catalogueApi.fault({ path: "/v1/playlists/big", fault: { kind: "json", body: { item: playlist, items: videos } } });
    await openApp(page, catalogueApi, "/playlists/big", { settings: UK_ONLY });
    // Plain element look-ups: a text search over a thousand rows is slow in the test driver itself.
    await expect(page.locator("main h1 + p")).toContainText("1000 videos");
    await expect(rows(page)).toHaveCount(1000);
    await expect(rows(page).last()).toHaveAttribute("href", "#/watch/big-999?list=big");
  });
});
