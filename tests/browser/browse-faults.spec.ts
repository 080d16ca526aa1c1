// Faults of the browsing pages, each in the whole application on a fixture
// catalogue API: an unknown language code on a card, the first card of a
// shelf, and a search submitted while the search page's code still loads.
import { expect, openApp, test } from "./catalogueHarness";

const ALL_LANGUAGES = { uiLanguage: "en", contentLanguages: ["uk", "ru", "en"] };

test("a card shows a language code it does not know as it is", async ({ page, catalogueApi }) => {
  const [first, second] = catalogueApi.data.videos.slice(3, 5).map(({ tags: _t, playlists: _p, ...video }) => video);
  const items = [
    { ...first!, language: "short" },
    { ...second!, language: "de" },
  ];
  catalogueApi.fault({ path: "/v1/videos", fault: { kind: "json", body: { items, nextCursor: null } } });
  await openApp(page, catalogueApi, "/new", { settings: ALL_LANGUAGES, items: { "vm.new.showUpcoming": "0" } });
  const badges = page.locator("main article span[title]");
  await expect(badges).toHaveText(["short", "de"]);
  await expect(badges.first()).toHaveAttribute("title", "short");
  await expect(page.locator("main")).not.toContainText("returned an object");
});

test("a shelf row starts at its first card, with the card's room before it", async ({ page, catalogueApi }) => {
  await openApp(page, catalogueApi, "/", { settings: ALL_LANGUAGES });
  const shelf = page.getByRole("region", { name: "New videos" });
  const row = shelf.locator("article").first().locator("..");
  await expect(shelf.locator("article").first()).toBeVisible();
  const geometry = () =>
    row.evaluate((element) => ({
      scrollLeft: element.scrollLeft,
      room: element.firstElementChild!.getBoundingClientRect().left - element.getBoundingClientRect().left,
    }));
  expect(await geometry()).toEqual({ scrollLeft: 0, room: 4 });
  // Scrolling away and back snaps to the same place.
  await shelf.getByRole("button", { name: "Scroll right" }).click();
  await expect.poll(async () => (await geometry()).scrollLeft).toBeGreaterThan(0);
  await shelf.getByRole("button", { name: "Scroll left" }).click();
  await expect.poll(geometry).toEqual({ scrollLeft: 0, room: 4 });
});

test("a search submitted again while the search page's code loads replaces the search page's entry", async ({ page, catalogueApi }) => {
  let release!: () => void;
  const held = new Promise<void>((resolve) => (release = resolve));
  await page.route(/\/assets\/SearchPage-[^/]*\.js$/, async (route) => {
    await held;
    await route.continue();
  });
  await openApp(page, catalogueApi, "/new", { settings: ALL_LANGUAGES });
  await expect(page.getByRole("heading", { name: "New videos", level: 1 })).toBeVisible();
  const start = await page.evaluate(() => history.length);
  const field = page.getByRole("textbox", { name: "Search videos and channels" });
  await field.fill("first");
  await field.press("Enter");
  await expect.poll(() => page.evaluate(() => location.hash)).toBe("#/search?q=first");
  // The new-videos page still shows: the search page's code is held back.
  await expect(page.getByRole("heading", { name: "New videos", level: 1 })).toBeVisible();
  await field.fill("second");
  await field.press("Enter");
  await expect.poll(() => page.evaluate(() => location.hash)).toBe("#/search?q=second");
  release();
  await expect(page.getByRole("heading", { name: "Results for “second”", level: 1 })).toBeVisible();
  expect(await page.evaluate(() => history.length)).toBe(start + 1);
  await page.goBack();
  await expect(page.getByRole("heading", { name: "New videos", level: 1 })).toBeVisible();
});
