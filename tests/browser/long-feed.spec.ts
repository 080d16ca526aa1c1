// A long feed (400 videos on the fixture catalogue API): once it holds many
// cards only the rows near the viewport are in the document, standing in for
// the rest with their height, and users see and do what they did before.
import type { Page, Response } from "@playwright/test";
import { startCatalogueServer, type CatalogueServer } from "../fixtures/catalogue-server.mjs";
import { expect, openApp, test } from "./catalogueHarness";

const VIDEO_COUNT = 400;
// Every fixture title holds ": ", so this search matches every video.
const FEED = `/search?q=${encodeURIComponent(":")}`;
const SETTINGS = { settings: { uiLanguage: "en", contentLanguages: ["uk", "ru", "en"] } };

let api: CatalogueServer;
test.beforeAll(async () => {
  api = await startCatalogueServer({ videoCount: VIDEO_COUNT });
});
test.afterAll(() => api.close());

const cards = (page: Page) => page.locator("main article");
const cardIds = (page: Page) =>
  cards(page).evaluateAll((articles) => articles.map((article) => article.querySelector("a")!.getAttribute("href")!.replace("#/watch/", "")));
const scroller = (page: Page) => page.locator("#app-scroller");
const scrollTo = (page: Page, where: "top" | "middle" | "end") =>
  scroller(page).evaluate((element, to) => {
    const top = { top: 0, middle: element.scrollHeight / 2, end: element.scrollHeight }[to];
    element.scrollTo(0, top);
  }, where);
const showMore = (page: Page) => page.getByRole("button", { name: /Show more|Loading/ });

/** The ids of the videos the feed's pages brought, in order. */
function recordFeed(page: Page): string[] {
  const ids: string[] = [];
  page.on("response", async (response: Response) => {
    if (!response.url().includes("/v1/videos?")) return;
    // A response still coming in as the test ends (the watch page's own
    // lists) can no longer be read. A feed page left unread would be missing
    // from the ids, which the tests' checks on them would show.
    const body = (await response.json().catch(() => null)) as { items: { id: string }[] } | null;
    if (!body) return;
    // A video met twice (a page that shifted) is shown once.
    ids.push(...body.items.map((item) => item.id).filter((id) => !ids.includes(id)));
  });
  return ids;
}

/** Loads every page by scrolling to the end, as a reader does. */
async function loadEveryPage(page: Page, loaded: string[]) {
  await expect(cards(page).first()).toBeVisible();
  await expect(async () => {
    await scrollTo(page, "end");
    await expect(showMore(page)).toHaveCount(0, { timeout: 500 });
  }).toPass({ timeout: 45_000 });
  // Every video but the scheduled ones, which a search leaves out. The last
  // page's body is read after the page has shown it.
  await expect.poll(() => loaded.length).toBeGreaterThan(VIDEO_COUNT * 0.9);
}

/** Cards whose box meets the scroller's viewport, and the viewport. */
function onScreen(page: Page) {
  return scroller(page).evaluate((element) => {
    const view = element.getBoundingClientRect();
    const boxes = [...element.querySelectorAll("main article")].map((article) => article.getBoundingClientRect());
    return {
      view: { top: view.top, bottom: view.bottom },
      covered: { top: Math.min(...boxes.map((b) => b.top)), bottom: Math.max(...boxes.map((b) => b.bottom)) },
      lefts: [...new Set(boxes.map((b) => Math.round(b.left)))].sort((a, b) => a - b),
      rows: [...new Set(boxes.map((b) => Math.round(b.top)))].length,
    };
  });
}

/** Waits until the rendered rows cover the viewport after a scroll; answers the ids rendered. */
async function settled(page: Page, loaded: readonly string[]): Promise<string[]> {
  let ids: string[] = [];
  await expect(async () => {
    const screen = await onScreen(page);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    ids = await cardIds(page);
    // The feed's first and last cards end what there is to cover.
    if (ids[0] !== loaded[0]) expect(screen.covered.top).toBeLessThanOrEqual(screen.view.top);
    if (ids.at(-1) !== loaded.at(-1)) expect(screen.covered.bottom).toBeGreaterThanOrEqual(screen.view.bottom);
    expect((await onScreen(page)).covered).toEqual(screen.covered);
  }).toPass();
  return ids;
}

/** The watch link of a card rendered now. */
const cardLink = (page: Page, id: string) => page.locator(`main article a[href="#/watch/${id}"]`).first();

test.describe("a long feed", () => {
  test.beforeEach(({ page }) => page.setViewportSize({ width: 1280, height: 800 }));

  test("keeps only the rows near the viewport, in order and in the same columns, and loads on to the end", async ({ page }) => {
    const loaded = recordFeed(page);
    await openApp(page, api, FEED, SETTINGS);
    // The first pages are short of the windowed length: every card is there.
    await expect(cards(page)).toHaveCount(36);
    expect(await cardIds(page)).toEqual(loaded);
    const columns = (await onScreen(page)).lefts;

    await loadEveryPage(page, loaded);
    // At the end: the last rows, ending with the last video loaded.
    const atEnd = await cardIds(page);
    expect(atEnd.length).toBeLessThan(VIDEO_COUNT / 2);
    expect(atEnd).toEqual(loaded.slice(VIDEO_COUNT - atEnd.length));

    for (const where of ["middle", "top"] as const) {
      await scrollTo(page, where);
      const ids = await settled(page, loaded);
      const start = loaded.indexOf(ids[0]!);
      // A run of the feed in its order, in whole rows from the start.
      expect(ids).toEqual(loaded.slice(start, start + ids.length));
      expect(start % columns.length).toBe(0);
      if (where === "top") expect(start).toBe(0);
      else expect(ids.length).toBeLessThan(VIDEO_COUNT / 2);
      // The columns the grid of every card had.
      expect((await onScreen(page)).lefts).toEqual(columns);
    }
  });

  test("moves the focus through the cards on screen in order", async ({ page }) => {
    const loaded = recordFeed(page);
    await openApp(page, api, FEED, SETTINGS);
    await loadEveryPage(page, loaded);
    await scrollTo(page, "middle");
    const firstId = (await settled(page, loaded))[20]!;
    await cardLink(page, firstId).focus();
    const focusedCard = () =>
      page.evaluate(() => document.activeElement?.closest("article")?.querySelector("a")?.getAttribute("href")?.replace("#/watch/", "") ?? null);
    for (let press = 0; press < 10 && (await focusedCard()) === firstId; press++) await page.keyboard.press("Tab");
    expect(await focusedCard()).toBe(loaded[loaded.indexOf(firstId) + 1]);
  });

  test("keeps the focused card in the document while it is scrolled away, and the focus on it", async ({ page }) => {
    const loaded = recordFeed(page);
    await openApp(page, api, FEED, SETTINGS);
    await loadEveryPage(page, loaded);
    await scrollTo(page, "middle");
    const focused = (await settled(page, loaded))[20]!;
    await cardLink(page, focused).focus();
    for (const where of ["end", "top"] as const) {
      await scrollTo(page, where);
      const ids = await settled(page, loaded);
      expect(ids).toContain(where === "end" ? loaded.at(-1) : loaded[0]);
      expect(ids).toContain(focused);
      await expect(cardLink(page, focused)).toBeFocused();
    }
    // Still the card users focused: the key opens its video.
    await page.keyboard.press("Enter");
    await expect(page).toHaveURL(new RegExp(`#/watch/${focused}$`));
  });

  test("comes back from a video at its top with every loaded card, asking for no page again", async ({ page }) => {
    const loaded = recordFeed(page);
    await openApp(page, api, FEED, SETTINGS);
    await loadEveryPage(page, loaded);
    await scrollTo(page, "middle");
    const requests = api.requests.length;
    const opened = (await settled(page, loaded))[20]!;
    const title = (await cardLink(page, opened).getAttribute("aria-label"))!;
    await cardLink(page, opened).click();
    await expect(page).toHaveURL(new RegExp(`#/watch/${opened}$`));
    await expect(page.getByRole("heading", { level: 1 })).toHaveText(title);
    await page.goBack();
    await expect(async () => {
      expect((await cardIds(page))[0]).toBe(loaded[0]);
    }).toPass();
    await scrollTo(page, "end");
    await expect(async () => {
      expect((await cardIds(page)).at(-1)).toBe(loaded.at(-1));
    }).toPass();
    await expect(showMore(page)).toHaveCount(0);
    expect(api.requests.slice(requests).filter((request) => request.path === "/v1/videos" && request.url.includes("cursor="))).toEqual([]);
  });
});
