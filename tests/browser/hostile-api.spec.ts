// A catalogue API that pages wrongly or repeats its records, met in the whole
// application on the fixture API: the page settles, shows each card once,
// and asks for nothing without end.
import type { Video, VideoDetail } from "../../web/catalogue";
import { afterTwoFrames, expect, openApp, test, videoRequests } from "./catalogueHarness";

const ALL_LANGUAGES = { uiLanguage: "en", contentLanguages: ["uk", "ru", "en"] };

function listVideo({ tags: _tags, playlists: _playlists, ...video }: VideoDetail): Video {
  return video;
}

// Each case: the cursor that a page asked with (none for the first) and the
// next cursor it answers. A cursor met again would ask for a page already
// loaded, and so on for ever.
const LOOPS: Array<[string, Array<[string | null, string]>]> = [
  ["a page that names itself as the next", [[null, "p2"], ["p2", "p2"]]],
  ["two pages that name each other", [[null, "p2"], ["p2", "p3"], ["p3", "p2"]]],
];

for (const [name, pages] of LOOPS) {
  test(`a feed whose cursors loop ends at the loop: ${name}`, async ({ page, catalogueApi }) => {
    const videos = catalogueApi.data.videos.filter((video) => video.liveStatus === "none").map(listVideo);
    // Rules match in order: the cursors first, then the first page.
    for (const [index, [cursor, next]] of [...pages.entries()].reverse()) {
      const items = videos.slice(index * 2, index * 2 + 2);
      const body = { items, nextCursor: next };
      catalogueApi.fault({ path: "/v1/videos", ...(cursor ? { query: { cursor } } : {}), fault: { kind: "json", body } });
    }
    await openApp(page, catalogueApi, "/new", { settings: ALL_LANGUAGES, items: { "vm.new.showUpcoming": "0" } });

    const shown = videos.slice(0, pages.length * 2).map((video) => video.title);
    await expect(page.locator("main article h3")).toHaveText(shown);
    await expect(page.getByRole("button", { name: /Show more|Loading|Try again/ })).toHaveCount(0);
    await afterTwoFrames(page);
    // Each page once, none again.
    expect(videoRequests(catalogueApi).length).toBe(pages.length);
  });
}

test("a collection that lists a video twice shows it once, and its search shows only what matches", async ({ page, catalogueApi }) => {
  const [first, second, third] = catalogueApi.data.videos.filter((video) => video.liveStatus === "none").map(listVideo);
  const alpha = { ...first!, title: "Alpha sermon" };
  const beta = { ...second!, title: "Beta talk" };
  const gamma = { ...third!, title: "Gamma song" };
  catalogueApi.fault({
    path: "/v1/collections/archive",
    fault: { kind: "json", body: { item: { slug: "archive", title: "Архів" }, items: [alpha, beta, alpha, gamma] } },
  });
  await openApp(page, catalogueApi, "/collections/archive", { settings: ALL_LANGUAGES });

  const titles = page.locator("main article h3");
  await expect(titles).toHaveText(["Alpha sermon", "Beta talk", "Gamma song"]);
  const search = page.getByRole("textbox", { name: "Search this collection" });
  await search.fill("gamma");
  await expect(titles).toHaveText(["Gamma song"]);
  await search.fill("");
  await expect(titles).toHaveText(["Alpha sermon", "Beta talk", "Gamma song"]);
});

test("live streams answered twice in one list show once, and a refresh that drops one leaves no card of it", async ({ page, catalogueApi }) => {
  const [first, second] = catalogueApi.data.videos.filter((video) => video.liveStatus === "none").map(listVideo);
  const a = { ...first!, title: "Stream A", liveStatus: "live" as const };
  const b = { ...second!, title: "Stream B", liveStatus: "live" as const };
  const live = (items: Video[]) => ({ kind: "json" as const, body: { items, nextCursor: null } });
  catalogueApi.fault({ path: "/v1/videos", query: { live: "live" }, fault: live([a, b, a]), times: 1 });
  catalogueApi.fault({ path: "/v1/videos", query: { live: "live" }, fault: live([b]) });
  await page.clock.install();
  await openApp(page, catalogueApi, "/live", { settings: ALL_LANGUAGES });

  const titles = page.getByRole("region", { name: "Live now" }).locator("article h3", { hasText: /^Stream/ });
  await expect(titles).toHaveText(["Stream A", "Stream B"]);
  await page.clock.runFor(60_000);
  await expect(titles).toHaveText(["Stream B"]);
});

test("a channel list that names a channel twice shows it once, and its name filter shows only what matches", async ({ page, catalogueApi }) => {
  const [model] = catalogueApi.data.channels;
  const channels = Array.from({ length: 14 }, (_, n) => ({ ...model!, id: `ch-x${n}`, title: `Channel ${String.fromCharCode(65 + n)}` }));
  catalogueApi.fault({ path: "/v1/channels", fault: { kind: "json", body: { items: [...channels, channels[0]] } } });
  await openApp(page, catalogueApi, "/channels", { settings: ALL_LANGUAGES });

  const titles = page.locator("main a div[title]");
  await expect(titles).toHaveText(channels.map((channel) => channel.title));
  await page.getByRole("textbox", { name: "Find a channel" }).fill("Channel N");
  await expect(titles).toHaveText(["Channel N"]);
});
