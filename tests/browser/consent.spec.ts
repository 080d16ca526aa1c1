import { expect, test } from "@playwright/test";
import { legalTextFor } from "../../web/app/legal/legalText";
import { CONSENT, routeOf, LEGAL_VERSION, openShell, seedStorage, stored, texts, type Language } from "./shellPage";

const LANGUAGE_NAMES: Record<Language, string> = { uk: "Українська", ru: "Русский", en: "English" };

test.describe("consent screen", () => {
  const locales: Array<[string, Language]> = [
    ["uk-UA", "uk"],
    ["ru-RU", "ru"],
    ["en-US", "en"],
    ["de-DE", "en"],
  ];
  for (const [locale, language] of locales) {
    test.describe(`with the system in ${locale}`, () => {
      test.use({ locale });

      test(`a new user reads it in ${language}, then agrees and reaches the shell`, async ({ page }) => {
        const t = texts(language);
        await page.goto("/");
        await expect(page.getByRole("heading", { level: 1 })).toHaveText(t.legal.consentTitle);
        await expect(page.getByText(t.legal.consentIntro)).toBeVisible();
        const sections = legalTextFor(language).sections.map((section) => section.title);
        await expect(page.getByRole("heading", { level: 2 })).toHaveText(sections);
        await expect(page.getByRole("group", { name: t.settings.uiLanguage }).getByRole("button", { pressed: true })).toHaveText(
          LANGUAGE_NAMES[language],
        );
        await expect(page.getByRole("navigation")).toHaveCount(0);
        expect(await stored(page, "vm.consent.v1")).toBeNull();

        const before = Date.now();
        await page.getByRole("button", { name: t.legal.accept }).click();
        await expect(page.getByRole("navigation", { name: t.nav.main })).toBeVisible();
        await expect(page.getByRole("heading", { name: t.legal.consentTitle })).toHaveCount(0);
        const consent = (await stored(page, "vm.consent.v1")) as { version: string; acceptedAt: number };
        expect(consent.version).toBe(LEGAL_VERSION);
        expect(consent.acceptedAt).toBeGreaterThanOrEqual(before);
        expect(consent.acceptedAt).toBeLessThanOrEqual(Date.now());

        await page.reload();
        await expect(page.getByRole("navigation", { name: t.nav.main })).toBeVisible();
        await expect(page.getByRole("heading", { name: t.legal.consentTitle })).toHaveCount(0);
      });
    });
  }

  const storedConsents: Array<[string, string, boolean]> = [
    ["the current version", CONSENT, false],
    ["an older version", JSON.stringify({ version: "2025-06-01", acceptedAt: 1 }), true],
    ["an unreadable record", "{version:", true],
  ];
  for (const [name, value, asks] of storedConsents) {
    test(`with ${name} stored it ${asks ? "asks again" : "is skipped"}`, async ({ page }) => {
      await seedStorage(page, { "vm.consent.v1": value });
      await page.goto("/");
      const heading = page.getByRole("heading", { name: texts("en").legal.consentTitle });
      const shell = page.getByRole("navigation", { name: texts("en").nav.main });
      await expect(asks ? heading : shell).toBeVisible();
      await expect(asks ? shell : heading).toHaveCount(0);
    });
  }

  test("switches the whole screen to the chosen language at once, and keeps it after agreeing", async ({ page }) => {
    await page.goto("/");
    const ru = texts("ru");
    await page.getByRole("button", { name: "Русский" }).click();
    await expect(page.getByRole("heading", { level: 1 })).toHaveText(ru.legal.consentTitle);
    await expect(page.getByRole("heading", { level: 2 }).first()).toHaveText(legalTextFor("ru").sections[0]!.title);
    await expect(page.getByText(legalTextFor("ru").updated)).toBeVisible();
    await expect(page.getByRole("button", { name: "Русский" })).toHaveAttribute("aria-pressed", "true");
    await expect(page.getByRole("button", { name: "English" })).toHaveAttribute("aria-pressed", "false");
    await expect(page.locator("html")).toHaveAttribute("lang", "ru");

    await page.getByRole("button", { name: ru.legal.accept }).click();
    await expect(page.getByRole("link", { name: ru.nav.home })).toBeVisible();
    expect(((await stored(page, "vm.settings.v1")) as { uiLanguage: string }).uiLanguage).toBe("ru");
  });

  test("comes back at once, without a reload, when all local data is cleared", async ({ page }) => {
    await openShell(page, { "vm.library.v1": JSON.stringify({ saved: [{ id: "a", at: 1 }] }), "other.key": "kept" });
    await page.evaluate(() => {
      (window as unknown as { sameLoad: boolean }).sameLoad = true;
      // What clearing all local data does: every "vm." key goes, then the announcement.
      for (const key of Object.keys(localStorage)) if (key.startsWith("vm.")) localStorage.removeItem(key);
      window.dispatchEvent(new Event("vm:storage-cleared"));
    });
    await expect(page.getByRole("heading", { name: texts("en").legal.consentTitle })).toBeVisible();
    await expect(page.getByRole("navigation")).toHaveCount(0);
    expect(await page.evaluate(() => (window as unknown as { sameLoad?: boolean }).sameLoad)).toBe(true);
    expect(await page.evaluate(() => localStorage.getItem("other.key"))).toBe("kept");

    await page.getByRole("button", { name: texts("en").legal.accept }).click();
    await expect(page.getByRole("navigation", { name: texts("en").nav.main })).toBeVisible();
  });

  test("lets Ctrl+, change the route while it stays in front", async ({ page }) => {
    await page.goto("/");
    const heading = page.getByRole("heading", { name: texts("en").legal.consentTitle });
    await expect(heading).toBeVisible();
    await page.keyboard.press("Control+,");
    await expect.poll(() => routeOf(page)).toBe("/settings");
    await expect(heading).toBeVisible();
    await page.getByRole("button", { name: texts("en").legal.accept }).click();
    await expect(page.getByRole("link", { name: texts("en").nav.settings }).first()).toHaveAttribute("aria-current", "page");
  });
});

test.describe("legal page", () => {
  test("shows the legal text, and its links and the YouTube badge open only their own addresses", async ({ page, context }) => {
    const opened: string[] = [];
    await context.route(/^https:\/\/(www\.youtube\.com|www\.google\.com)\//, (route) => {
      opened.push(route.request().url());
      return route.fulfill({ contentType: "text/html", body: "<title>outside</title>" });
    });
    await openShell(page);
    const en = texts("en");
    // A link that moves between press and release (the page still settling
    // under load) gets no click: it is pressed again while the route stays.
    await expect(async () => {
      if ((await routeOf(page)) !== "/legal") await page.getByRole("link", { name: en.legal.sidebarLink }).click();
      expect(await routeOf(page)).toBe("/legal");
    }).toPass({ timeout: 15_000 });
    const text = legalTextFor("en");
    await expect(page.getByRole("heading", { level: 1 })).toHaveText(text.title);
    await expect(page.getByRole("main").getByRole("heading", { level: 2 })).toHaveText(text.sections.map((s) => s.title));

    for (const [label, address] of [
      ["YouTube Terms of Service", "https://www.youtube.com/t/terms"],
      ["Google Privacy Policy", "https://www.google.com/policies/privacy"],
      [en.legal.sidebar, "https://www.youtube.com/"],
    ]) {
      const popup = context.waitForEvent("page");
      await page.getByRole("button", { name: label }).click();
      const outside = await popup;
      await outside.waitForLoadState();
      expect(outside.url()).toBe(address);
      await outside.close();
    }
    expect(opened).toEqual(["https://www.youtube.com/t/terms", "https://www.google.com/policies/privacy", "https://www.youtube.com/"]);
  });
});
