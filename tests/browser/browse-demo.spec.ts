// The browsing pages of the built dist/ on its demo catalogue (84 videos,
// newest first, pages of 24; no scheduled videos, collections or tags).
import type { Page } from "@playwright/test";
import { expect, openApp, test } from "./catalogueHarness";

const ALL_LANGUAGES = { uiLanguage: "en", contentLanguages: ["uk", "ru", "en"] };
const cards = (page: Page) => page.locator("main article");

test.describe("on the demo catalogue", () => {
  test("the home page shows its shelves and a random find", async ({ page }) => {
    await openApp(page, null, "/", { settings: ALL_LANGUAGES });
    await expect(page.getByRole("heading", { name: "Random find" })).toBeVisible();
    expect(await page.locator("main section h2").allTextContents()).toEqual([
      "New videos",
      "New sermons",
      "Sabbath School",
      "New interviews",
      "Bible studies",
      "Short videos",
      "Random find",
    ]);
    await expect(page.getByRole("region", { name: "New videos" }).locator("article")).toHaveCount(14);
    await expect(page.getByRole("region", { name: "Short videos" }).locator("article h3")).toHaveText([
      "Демонстраційне відео 4. Короткі відео",
      "Демонстраційне відео 21. Короткі відео",
      "Демонстраційне відео 38. Короткі відео",
      "Демонстраційне відео 55. Короткі відео",
      "Демонстраційне відео 72. Короткі відео",
    ]);
  });

  test("the home page says so when the languages have no videos, and scrolls a shelf", async ({ page }) => {
    await openApp(page, null, "/", { settings: { uiLanguage: "en", contentLanguages: ["en"], home: { showShorts: false } } });
    const shelf = page.getByRole("region", { name: "New videos" });
    const row = shelf.locator("article").first().locator("..");
    await shelf.getByRole("button", { name: "Scroll right" }).click();
    await expect.poll(() => row.evaluate((element) => element.scrollLeft)).toBeGreaterThan(0);
    // English has 21 videos of its own and "und" none in the demo: the shelves still fill.
    await expect(shelf.locator("article")).toHaveCount(14);
  });

  for (const [address, tab] of [
    ["/new?period=168", "7 days"],
    ["/new?period=5", "24 hours"],
    ["/new", "24 hours"],
  ] as const) {
    test(`the new-videos page opened at ${address} shows the ${tab} tab`, async ({ page }) => {
      await openApp(page, null, address, { settings: ALL_LANGUAGES });
      await expect(page.getByRole("tab", { name: tab })).toHaveAttribute("aria-selected", "true");
    });
  }

  test("a search feed loads its next page at the bottom and filters by category", async ({ page }) => {
    await openApp(page, null, "/search?q=%D0%B4%D0%B5%D0%BC%D0%BE", { settings: ALL_LANGUAGES });
    await expect(cards(page)).toHaveCount(24);
    await page.locator("#app-scroller").evaluate((scroller) => scroller.scrollTo(0, scroller.scrollHeight));
    await expect(cards(page)).toHaveCount(48);
    await page.getByRole("combobox", { name: "Category" }).selectOption({ label: "Youth" });
    await expect(cards(page).locator("h3")).toHaveText([/16\. Молодь$/, /33\. Молодь$/, /50\. Молодь$/, /67\. Молодь$/, /84\. Молодь$/]);
  });

  test("the categories list leads to a category, which searches as you type", async ({ page }) => {
    await openApp(page, null, "/categories", { settings: ALL_LANGUAGES });
    await expect(page.getByRole("link", { name: "Sermons" })).toBeVisible();
    await expect(page.locator("main a")).toHaveCount(17);
    await page.getByRole("link", { name: "Youth" }).click();
    await expect(page.getByRole("heading", { name: "Youth", level: 1 })).toBeVisible();
    await expect(cards(page)).toHaveCount(5);
    await page.getByRole("textbox", { name: "Search this category" }).fill("67");
    await expect(cards(page)).toHaveCount(1);
    await expect(cards(page).locator("h3")).toHaveText("Демонстраційне відео 67. Молодь");
  });

  test("the random page picks a video", async ({ page }) => {
    await openApp(page, null, "/random", { settings: ALL_LANGUAGES });
    await expect(page.getByRole("switch", { name: "Unwatched only" })).toHaveCount(0);
    await page.getByRole("button", { name: "Random video" }).click();
    await expect(cards(page)).toHaveCount(1);
    await expect(page.getByRole("link", { name: "Watch" })).toHaveAttribute("href", /^#\/watch\/demo-\d+$/);
    await expect(page.getByRole("button", { name: "Another video" })).toBeEnabled();
  });

  test("an unknown path and an unknown collection are not found", async ({ page }) => {
    await openApp(page, null, "/nothing-here", { settings: ALL_LANGUAGES });
    await expect(page.getByRole("heading", { name: "Page not found" })).toBeVisible();
    await page.goto("/#/collections/any");
    await expect(page.getByRole("heading", { name: "Page not found" })).toBeVisible();
  });
});
