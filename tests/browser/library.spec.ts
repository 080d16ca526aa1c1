// The library page of the whole application against a fixture catalogue API
// on loopback (videos vid-001 to vid-060, channels ch-1 to ch-6).
import type { Locator, Page } from "@playwright/test";
import { startCatalogueServer } from "../fixtures/catalogue-server.mjs";
import { expect, openApp, test, videoRequests } from "./catalogueHarness";

const SETTINGS = { uiLanguage: "en", contentLanguages: ["uk", "ru", "en"] };
const entry = (id: string, at = 1) => ({ id, at });
const cardIds = (page: Page) =>
  page.locator("main article").evaluateAll((articles) => articles.map((article) => article.querySelector("a")!.getAttribute("href")!.replace("#/watch/", "")));
const route = (page: Page) => page.evaluate(() => location.hash.slice(1));
const storedLibrary = (page: Page) => page.evaluate(() => JSON.parse(localStorage.getItem("vm.library.v1")!) as Record<string, Array<{ id: string }>>);

async function untilVisible(page: Page, locator: Locator) {
  await expect
    .poll(async () => {
      if (await locator.isVisible()) return true;
      await page.clock.runFor(1000);
      return false;
    })
    .toBe(true);
}

const LIBRARY = {
  saved: [entry("vid-003", 3), entry("gone-1", 2), entry("vid-001", 1)],
  watchLater: [entry("vid-010")],
  reminders: [],
  progress: [
    { id: "vid-020", time: 100, duration: 1000, at: 3 },
    { id: "vid-021", time: 5, duration: 1000, at: 2 },
    { id: "vid-022", time: 990, duration: 1000, at: 1 },
  ],
  history: [entry("vid-020", 2), entry("vid-030", 1)],
  favoriteChannels: [entry("ch-3", 3), entry("ch-gone", 2), entry("ch-1", 1)],
  hiddenChannels: [entry("ch-3")],
};

test.describe("library page", () => {
  test("shows every tab with its count, the saved videos first, leaving out videos the catalogue no longer has", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/library", { settings: SETTINGS, library: LIBRARY });
    await expect(page.getByRole("heading", { name: "My library", level: 1 })).toBeVisible();
    await expect(page.getByRole("tablist", { name: "My library" }).getByRole("tab")).toHaveText([
      "Saved videos3",
      "Watch later1",
      "Reminders",
      "Continue watching1",
      "History2",
      "Favourite channels3",
    ]);
    await expect(page.getByRole("tab", { name: /Saved videos/ })).toHaveAttribute("aria-selected", "true");
    await expect(page.getByRole("tabpanel").locator("article")).toHaveCount(2);
    await expect.poll(() => cardIds(page)).toEqual(["vid-003", "vid-001"]);
    expect(videoRequests(catalogueApi)).toEqual(["/v1/videos?ids=vid-003%2Cgone-1%2Cvid-001&limit=50"]);
    // Nothing is lost: the unknown entry stays in the library.
    expect((await storedLibrary(page)).saved!.map((saved) => saved.id)).toEqual(["vid-003", "gone-1", "vid-001"]);
  });

  // The window's default size and its smallest.
  for (const [width, height] of [[1240, 800], [720, 520]] as const) {
    test(`shows every tab whole in each interface language at ${width} × ${height}`, async ({ page, catalogueApi }) => {
      await page.setViewportSize({ width, height });
      await openApp(page, catalogueApi, "/library?tab=history", { settings: { ...SETTINGS, uiLanguage: "uk" }, library: LIBRARY });
      for (const language of ["uk", "ru", "en"]) {
        await page.evaluate((uiLanguage) => {
          const stored = JSON.parse(localStorage.getItem("vm.settings.v1")!) as object;
          localStorage.setItem("vm.settings.v1", JSON.stringify({ ...stored, uiLanguage }));
        }, language);
        await page.reload();
        const tabs = page.getByRole("tablist").getByRole("tab");
        await expect(tabs).toHaveCount(6);
        // Both ends of every tab are on screen and take the pointer there: nothing cut off or scrolled away.
        const hidden = await tabs.evaluateAll((all) =>
          all
            .filter((tab) => {
              const box = tab.getBoundingClientRect();
              const middle = box.top + box.height / 2;
              return [box.left + 2, box.right - 2].some((x) => !tab.contains(document.elementFromPoint(x, middle)));
            })
            .map((tab) => tab.textContent),
        );
        expect(hidden, language).toEqual([]);
      }
    });
  }

  test("keeps the tab in the address by replacing it; an unknown tab is the saved videos", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/library?tab=nonsense", { settings: SETTINGS, library: LIBRARY });
    await expect(page.getByRole("tab", { name: /Saved videos/ })).toHaveAttribute("aria-selected", "true");
    const length = await page.evaluate(() => history.length);
    await page.getByRole("tab", { name: /Continue watching/ }).click();
    expect(await route(page)).toBe("/library?tab=continue");
    // Only a position of 20 s or more that is not finished continues.
    await expect(page.locator("main article")).toHaveCount(1);
    await expect.poll(() => cardIds(page)).toEqual(["vid-020"]);
    await page.getByRole("tab", { name: /History/ }).click();
    expect(await route(page)).toBe("/library?tab=history");
    await expect.poll(() => cardIds(page)).toEqual(["vid-020", "vid-030"]);
    expect(await page.evaluate(() => history.length)).toBe(length);
  });

  test("offers the card actions of each list", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/library?tab=continue", { settings: SETTINGS, library: LIBRARY });
    const card = page.locator("main article").first();
    await card.hover();
    await card.getByRole("button", { name: "Don't continue watching" }).click();
    await expect(page.getByText("Nothing here yet")).toBeVisible();
    await expect(page.getByRole("tab", { name: /Continue watching/ })).toHaveText("Continue watching");
    await page.getByRole("tab", { name: /History/ }).click();
    await page.locator("main article").first().hover();
    await page.locator("main article").first().getByRole("button", { name: "More actions" }).click();
    await page.getByRole("menuitem", { name: "Remove from history" }).click();
    await expect.poll(async () => (await storedLibrary(page)).history!.map((item) => item.id)).toEqual(["vid-030"]);
  });

  test("clears the history on the second click only; a click elsewhere in between cancels", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/library?tab=history", { settings: SETTINGS, library: LIBRARY });
    const clear = page.getByRole("button", { name: "Clear history" });
    await clear.click();
    const confirm = page.getByRole("button", { name: "Click again to confirm" });
    await expect(confirm).toBeVisible();
    await page.getByRole("heading", { name: "My library" }).click();
    await expect(clear).toBeVisible();
    await clear.click();
    await confirm.click();
    await expect(page.getByText("Nothing here yet")).toBeVisible();
    await expect(page.getByRole("status").filter({ hasText: "History cleared" })).toBeVisible();
    await expect(page.getByRole("button", { name: "Clear history" })).toHaveCount(0);
    const library = await storedLibrary(page);
    expect([library.history, library.progress]).toEqual([[], []]);
    // Changing the tab disarms it too.
    await page.getByRole("button", { name: "Undo" }).click();
    await page.getByRole("button", { name: "Clear history" }).click();
    await page.getByRole("tab", { name: /Saved videos/ }).click();
    await page.getByRole("tab", { name: /History/ }).click();
    await expect(page.getByRole("button", { name: "Clear history" })).toBeVisible();
  });

  test("lists the favourite channels the catalogue knows, hidden ones too, and a heart removes one", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/library?tab=channels", { settings: { uiLanguage: "en", contentLanguages: ["uk"] }, library: LIBRARY });
    const tiles = page.locator("main a[href^='#/channels/']");
    await expect(tiles).toHaveText([/Истина/, /Слово життя/]);
    await page.getByRole("button", { name: "Remove from favourites" }).first().click();
    await expect(tiles).toHaveText([/Слово життя/]);
    await expect.poll(async () => (await storedLibrary(page)).favoriteChannels!.map((item) => item.id)).toEqual(["ch-gone", "ch-1"]);
  });

  test.describe("empty and failing lists", () => {
    const cases = [
      { name: "no saved videos", tab: "saved", library: {}, title: "Nothing here yet", hint: /The lists are stored only on this computer/ },
      { name: "no reminders", tab: "reminders", library: {}, title: "Nothing here yet", hint: /remind you 5 minutes before it starts/ },
      { name: "no favourite channels", tab: "channels", library: {}, title: "Nothing here yet", hint: /Add a channel to favourites on its page/ },
      { name: "no history", tab: "history", library: {}, title: "Nothing here yet", hint: /^Videos you watch appear here/ },
      { name: "nothing to continue", tab: "continue", library: {}, title: "Nothing here yet", hint: /^Videos you start and leave before the end appear here/ },
      {
        name: "none of the videos exists any more",
        tab: "later",
        library: { watchLater: [entry("gone-1"), entry("gone-2")] },
        title: "These videos are no longer available",
        hint: /They were removed from YouTube or from the catalogue/,
      },
    ];
    for (const { name, tab, library, title, hint } of cases) {
      test(name, async ({ page, catalogueApi }) => {
        await openApp(page, catalogueApi, `/library?tab=${tab}`, { settings: SETTINGS, library });
        await expect(page.getByRole("heading", { name: title })).toBeVisible();
        await expect(page.getByText(hint)).toBeVisible();
      });
    }

    test("a list that fails shows the load error with a retry", async ({ page, catalogueApi }) => {
      await page.clock.install();
      catalogueApi.fault({ path: "/v1/videos", fault: { kind: "error", status: 500 } });
      await openApp(page, catalogueApi, "/library", { settings: SETTINGS, library: LIBRARY });
      await untilVisible(page, page.getByText("Couldn't load the data"));
      catalogueApi.reset();
      await page.getByRole("button", { name: "Try again" }).click();
      await expect(page.locator("main article")).toHaveCount(2);
    });
  });

  test("shows 48 videos, then 48 more per press, asking by pieces of 50 ids", async ({ page }) => {
    const api = await startCatalogueServer({ videoCount: 120 });
    try {
      const saved = Array.from({ length: 100 }, (_, n) => entry(`vid-${String(n + 1).padStart(3, "0")}`, 1000 - n));
      await openApp(page, api, "/library", { settings: SETTINGS, library: { saved } });
      const cards = page.locator("main article");
      await expect(cards).toHaveCount(48);
      const more = page.getByRole("button", { name: "Show more" });
      await more.click();
      await expect(cards).toHaveCount(96);
      await more.click();
      await expect(cards).toHaveCount(100);
      await expect(more).toHaveCount(0);
      const idCounts = videoRequests(api).map((url) => new URLSearchParams(url.split("?")[1]).get("ids")!.split(",").length);
      expect(idCounts).toEqual([48, 50, 46, 50, 50]);
      // Going to another tab and back starts again at 48.
      await page.getByRole("tab", { name: /History/ }).click();
      await page.getByRole("tab", { name: /Saved videos/ }).click();
      await expect(cards).toHaveCount(48);
    } finally {
      await api.close();
    }
  });
});
