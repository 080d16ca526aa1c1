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
