import { expect, test, type Page } from "@playwright/test";
import { resize, routeOf, openShell, recordKeys, stored, texts } from "./shellPage";

const en = texts("en");
const search = (page: Page) => page.getByRole("textbox", { name: en.search.placeholder });
const sidebar = (page: Page) => page.getByRole("complementary");
const back = (page: Page) => page.getByRole("button", { name: en.nav.back });
const forward = (page: Page) => page.getByRole("button", { name: en.nav.forward });

test.describe("global shortcuts", () => {
  test.beforeEach(async ({ page }) => openShell(page));

  for (const combo of ["Control+k", "Meta+k", "/"]) {
    test(`${combo} focuses the search field and selects its text`, async ({ page }) => {
      await search(page).fill("grace");
      await page.locator("main").click();
      await expect(search(page)).not.toBeFocused();
      const keys = await recordKeys(page);
      await page.keyboard.press(combo);
      await expect(search(page)).toBeFocused();
      await expect(search(page)).toHaveValue("grace");
      expect(await search(page).evaluate((field: HTMLInputElement) => [field.selectionStart, field.selectionEnd])).toEqual([0, 5]);
      expect((await keys()).at(-1)!.prevented).toBe(true);
    });
  }

  test("Ctrl+K inside the search field selects its text again; / types a slash there", async ({ page }) => {
    await search(page).click();
    await page.keyboard.type("a/b");
    await expect(search(page)).toHaveValue("a/b");
    await page.keyboard.press("End");
    await page.keyboard.press("Control+k");
    expect(await search(page).evaluate((field: HTMLInputElement) => [field.selectionStart, field.selectionEnd])).toEqual([0, 3]);
  });

  test("/ typed in another editable element stays there", async ({ page }) => {
    await page.evaluate(() => {
      const editor = document.createElement("div");
      editor.contentEditable = "true";
      editor.id = "editor";
      document.querySelector("main")!.append(editor);
    });
    await page.locator("#editor").click();
    await page.keyboard.type("1/2");
    await expect(page.locator("#editor")).toHaveText("1/2");
    await expect(search(page)).not.toBeFocused();
  });

  test("Ctrl+, and Cmd+, open the settings, also from inside a field", async ({ page }) => {
    await page.keyboard.press("Control+,");
    await expect.poll(() => routeOf(page)).toBe("/settings");
    await page.goBack();
    await expect.poll(() => routeOf(page)).toBe("/");
    await search(page).click();
    await page.keyboard.press("Meta+,");
    await expect.poll(() => routeOf(page)).toBe("/settings");
  });

  test("Ctrl+Z with nothing to undo and Ctrl+Shift+Z are left to the browser; in a field Ctrl+Z is the field's", async ({ page }) => {
    const keys = await recordKeys(page);
    await page.locator("main").click();
    await page.keyboard.press("Control+z");
    await page.keyboard.press("Meta+z");
    await page.keyboard.press("Control+Shift+z");
    const presses = (await keys()).filter((key) => key.key.toLowerCase() === "z");
    expect(presses.map((key) => key.prevented)).toEqual([false, false, false]);

    await search(page).click();
    // One insertion, one step to undo: letters typed one by one are grouped
    // into one step only when they come quickly, which a loaded machine breaks.
    await page.keyboard.insertText("hope");
    await expect(search(page)).toHaveValue("hope");
    await page.keyboard.press("Control+z");
    await expect(search(page)).toHaveValue("");
  });
});

test.describe("sidebar", () => {
  test("collapses and opens in a wide window, and the stored choice survives a reload", async ({ page }) => {
    await page.setViewportSize({ width: 1280, height: 800 });
    await openShell(page);
    await expect(sidebar(page)).toBeVisible();
    const footerLegal = page.getByRole("contentinfo").getByRole("link", { name: en.legal.sidebarLink });
    await expect(footerLegal).toBeHidden();

    await sidebar(page).getByRole("button", { name: en.nav.hideSidebar }).click();
    await expect(sidebar(page)).toBeHidden();
    await expect(page.locator("html")).toHaveAttribute("data-sidebar", "collapsed");
    await expect(footerLegal).toBeVisible();
    expect(await stored(page, "vm.sidebar.collapsed")).toBe(true);

    await page.reload();
    await expect(page.locator("#app-scroller")).toBeVisible();
    await expect(sidebar(page)).toBeHidden();
    const show = page.getByRole("button", { name: en.nav.showSidebar });
    await expect(show).toHaveAttribute("aria-expanded", "false");
    await show.click();
    await expect(sidebar(page)).toBeVisible();
    await expect(page.getByRole("button", { name: en.nav.showSidebar })).toHaveCount(0);
    expect(await stored(page, "vm.sidebar.collapsed")).toBe(false);
  });

  test("a narrow window starts collapsed whatever is stored; opening it there is not stored", async ({ page }) => {
    await page.setViewportSize({ width: 800, height: 700 });
    await openShell(page, { "vm.sidebar.collapsed": "false" });
    await expect(sidebar(page)).toBeHidden();
    await expect(page.getByRole("contentinfo").getByRole("link", { name: en.legal.sidebarLink })).toBeVisible();

    await page.getByRole("button", { name: en.nav.showSidebar }).click();
    await expect(sidebar(page)).toBeVisible();
    expect(await stored(page, "vm.sidebar.collapsed")).toBe(false);

    // Widening hands the decision back to the stored choice; narrowing collapses again.
    await resize(page, { width: 1200, height: 700 });
    await expect(sidebar(page)).toBeVisible();
    await resize(page, { width: 800, height: 700 });
    await expect(sidebar(page)).toBeHidden();
  });

  test("a wide window follows a stored collapsed choice", async ({ page }) => {
    await page.setViewportSize({ width: 1200, height: 700 });
    await openShell(page, { "vm.sidebar.collapsed": "true" });
    await expect(sidebar(page)).toBeHidden();
    await resize(page, { width: 800, height: 700 });
    await expect(sidebar(page)).toBeHidden();
    await resize(page, { width: 1200, height: 700 });
    await expect(sidebar(page)).toBeHidden();
  });

  test("shows the demo badge beside the name with the built-in demo catalogue", async ({ page }) => {
    await openShell(page);
    await expect(sidebar(page).getByText(en.app.demoBadge, { exact: true })).toBeVisible();
    await expect(sidebar(page).getByText(en.app.tagline)).toBeVisible();
  });

  // The live streams and settings pages come from their own work; every other entry opens its page.
  test("each browsing entry and the library open their own page, not the not-found one", async ({ page }) => {
    await page.setViewportSize({ width: 1280, height: 800 });
    await openShell(page);
    const nav = page.getByRole("navigation", { name: en.nav.main });
    for (const [key, route] of [
      ["new", "/new"],
      ["categories", "/categories"],
      ["topics", "/topics"],
      ["channels", "/channels"],
      ["people", "/people"],
      ["random", "/random"],
      ["library", "/library"],
      ["home", "/"],
    ] as const) {
      await nav.getByRole("link", { name: en.nav[key], exact: true }).click();
      await expect.poll(() => routeOf(page)).toBe(route);
      await expect(page.getByRole("heading", { level: 1 })).toHaveText(en.nav[key]);
      await expect(page.getByText(en.common.notFound, { exact: true })).toHaveCount(0);
    }
  });

  test("marks the current page's entry, home only on / itself", async ({ page }) => {
    await openShell(page);
    const nav = page.getByRole("navigation", { name: en.nav.main });
    await expect(nav.getByRole("link", { name: en.nav.home })).toHaveAttribute("aria-current", "page");
    await page.goto("/#/channels/UC123");
    await expect(nav.getByRole("link", { name: en.nav.channels })).toHaveAttribute("aria-current", "page");
    await expect(nav.getByRole("link", { name: en.nav.home })).not.toHaveAttribute("aria-current", "page");
  });
});

test.describe("content-language menu", () => {
  test("changes the video languages, in a fixed order, and never the interface language", async ({ page }) => {
    await openShell(page);
    // While the menu is open the rest of the page is hidden from assistive technology.
    const trigger = page.getByRole("button", { name: en.languages.contentLabel, includeHidden: true });
    await expect(trigger).toHaveText("UKR · RUS · ENG");
    await trigger.click();
    const item = (name: string) => page.getByRole("menuitemcheckbox", { name });

    await item(en.languages.en).click();
    await item(en.languages.uk).click();
    await expect(item(en.languages.ru)).toHaveAttribute("aria-disabled", "true");
    await expect(page.getByRole("menu")).toBeVisible();
    await expect(trigger).toHaveText("RUS");
    expect(await stored(page, "vm.settings.v1")).toMatchObject({ uiLanguage: "en", contentLanguages: ["ru"] });

    await item(en.languages.ru).click({ force: true });
    expect(await stored(page, "vm.settings.v1")).toMatchObject({ contentLanguages: ["ru"] });

    await item(en.languages.en).click();
    await item(en.languages.uk).click();
    await expect(trigger).toHaveText("UKR · RUS · ENG");
    expect(await stored(page, "vm.settings.v1")).toMatchObject({ uiLanguage: "en", contentLanguages: ["uk", "ru", "en"] });
    await expect(page.locator("html")).toHaveAttribute("lang", "en");
    await page.keyboard.press("Escape");
    await expect(page.getByRole("link", { name: en.nav.home })).toBeVisible();
  });
});

test.describe("history and search", () => {
  test("back and forward follow the hash history", async ({ page }) => {
    await openShell(page);
    await expect(back(page)).toBeDisabled();
    await expect(forward(page)).toBeEnabled();
    await forward(page).click();
    await expect.poll(() => routeOf(page)).toBe("/");

    const nav = page.getByRole("navigation", { name: en.nav.main });
    await nav.getByRole("link", { name: en.nav.new }).click();
    await nav.getByRole("link", { name: en.nav.live }).click();
    await expect.poll(() => routeOf(page)).toBe("/live");
    await expect(back(page)).toBeEnabled();

    await back(page).click();
    await expect.poll(() => routeOf(page)).toBe("/new");
    await back(page).click();
    await expect.poll(() => routeOf(page)).toBe("/");
    await expect(back(page)).toBeDisabled();
    await forward(page).click();
    await forward(page).click();
    await expect.poll(() => routeOf(page)).toBe("/live");
    await expect(nav.getByRole("link", { name: en.nav.live })).toHaveAttribute("aria-current", "page");
  });

  test("a path without its leading slash is read as if it had one", async ({ page }) => {
    await openShell(page, {}, "/#legal");
    await expect(page.getByRole("heading", { level: 1 })).toHaveText("Privacy and terms");
  });

  test("searches push once, then replace on the search page, and the field follows the address", async ({ page }) => {
    await openShell(page);
    const nav = page.getByRole("navigation", { name: en.nav.main });
    await nav.getByRole("link", { name: en.nav.new }).click();

    await search(page).fill("   ");
    await search(page).press("Enter");
    await expect.poll(() => routeOf(page)).toBe("/new");

    await search(page).fill("  grace & truth ");
    await search(page).press("Enter");
    await expect.poll(() => routeOf(page)).toBe("/search?q=grace%20%26%20truth");
    // The field takes the new address's query; type only after it has.
    await expect(search(page)).toHaveValue("grace & truth");
    await search(page).fill("hope");
    await search(page).press("Enter");
    await expect.poll(() => routeOf(page)).toBe("/search?q=hope");

    await page.getByRole("button", { name: en.search.clear }).click();
    await expect(search(page)).toHaveValue("");
    await expect(search(page)).toBeFocused();
    expect(await routeOf(page)).toBe("/search?q=hope");

    // Leaving the search page empties the field; coming back between searches refills it.
    await nav.getByRole("link", { name: en.nav.live }).click();
    // The field is empty already: wait for the address, not the field.
    await expect.poll(() => routeOf(page)).toBe("/live");
    await expect(search(page)).toHaveValue("");
    await search(page).fill("faith");
    await search(page).press("Enter");
    await expect.poll(() => routeOf(page)).toBe("/search?q=faith");

    for (const [route, text] of [
      ["/live", ""],
      ["/search?q=hope", "hope"],
      ["/new", ""],
    ]) {
      await back(page).click();
      await expect.poll(() => routeOf(page)).toBe(route);
      await expect(search(page)).toHaveValue(text!);
    }
  });

  test("every new path or query starts at the top of the scroll container", async ({ page }) => {
    await page.setViewportSize({ width: 1000, height: 600 });
    await openShell(page, {}, "/#/legal");
    const scroller = page.locator("#app-scroller");
    await expect(page.getByRole("heading", { level: 1 })).toBeVisible();
    const scrollTop = () => scroller.evaluate((element) => element.scrollTop);
    for (const next of ["/legal?part=2", "/new"]) {
      await scroller.evaluate((element) => element.scrollTo({ top: 400 }));
      await expect.poll(scrollTop).toBe(400);
      await page.evaluate((route) => (location.hash = route), next);
      await expect.poll(() => routeOf(page)).toBe(next);
      await expect.poll(scrollTop).toBe(0);
    }
  });
});
