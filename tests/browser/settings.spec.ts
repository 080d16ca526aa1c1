// The settings page in the built front end (demo catalogue, browser paths):
// every row changes what it should and is stored at once, the backup goes
// out as a download and comes back through the file input, and clearing all
// local data leaves nothing behind.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { expect, test, type Page } from "@playwright/test";
import { openShell, routeOf, stored, texts } from "./shellPage";

const en = texts("en").settings;
const ENGLISH = JSON.stringify({ uiLanguage: "en", contentLanguages: ["uk"] });
const entry = (id: string) => ({ id, at: Date.parse("2026-12-01T10:00:00Z") });

const settingsOf = async (page: Page) => (await stored(page, "vm.settings.v1")) as Record<string, unknown>;
const row = (page: Page, label: string) => page.locator("main div.min-h-\\[52px\\]").filter({ hasText: label });
const backupHint = (page: Page) => row(page, en.backup).getByRole("status");

async function openSettings(page: Page, items: Record<string, string> = {}) {
  await openShell(page, { "vm.settings.v1": ENGLISH, ...items }, "/#/settings");
  await expect(page.getByRole("heading", { level: 1 })).toHaveText("Settings");
}

let folder: string;
test.beforeAll(() => {
  folder = mkdtempSync(path.join(os.tmpdir(), "orvello-settings-"));
});
test.afterAll(() => rmSync(folder, { recursive: true, force: true }));

test.describe("settings page", () => {
  test("is reached by Ctrl+, and by the top bar's and the sidebar's links", async ({ page }) => {
    await openShell(page, { "vm.settings.v1": ENGLISH });
    await page.keyboard.press("Control+,");
    await expect.poll(() => routeOf(page)).toBe("/settings");
    for (const link of [page.locator("aside"), page.locator("div.sticky")]) {
      await page.goto("/#/");
      await link.getByRole("link", { name: "Settings" }).last().click();
      await expect.poll(() => routeOf(page)).toBe("/settings");
      await expect(page.getByRole("heading", { level: 1 })).toHaveText("Settings");
    }
  });

  test("shows its sections in order; no update row, version number or player section in a browser", async ({ page }) => {
    await openSettings(page);
    await expect(page.locator("main h2")).toHaveText([en.appearance, en.language, en.home, en.notifications, en.hiddenChannels, en.data, en.about]);
    await expect(page.getByText(en.updates)).toHaveCount(0);
    await expect(page.getByText(en.version, { exact: false })).toHaveCount(0);
    await expect(page.getByText(en.youtubeNotice)).toBeVisible();
    await row(page, texts("en").request.feedback).getByRole("button", { name: texts("en").request.feedbackOpen }).click();
    const feedback = page.getByRole("dialog", { name: texts("en").request.title });
    await expect(feedback).toBeVisible();
    await expect(feedback.getByRole("radio", { name: texts("en").request.kind.add })).toBeChecked();
    await page.keyboard.press("Escape");
    await expect(feedback).toHaveCount(0);
    await row(page, en.legal).getByRole("link", { name: en.legalOpen }).click();
    await expect.poll(() => routeOf(page)).toBe("/legal");
  });

  test("applies and stores the theme at once", async ({ page }) => {
    await openSettings(page);
    const theme = page.getByRole("radiogroup", { name: en.theme });
    for (const [name, value, shown] of [[en.themeDark, "dark", "dark"], [en.themeLight, "light", "light"]] as const) {
      await theme.getByRole("radio", { name }).click();
      await expect(page.locator("html")).toHaveAttribute("data-theme", shown);
      await expect(theme.getByRole("radio", { name })).toHaveAttribute("aria-checked", "true");
      expect((await settingsOf(page)).theme).toBe(value);
    }
  });

  const languageCases: Array<[string, string[], string[]]> = [
    ["the default set follows", ["uk"], ["uk", "ru", "en"]],
    ["a custom set stays", ["uk", "en"], ["uk", "en"]],
  ];
  for (const [name, before, after] of languageCases) {
    test(`switches the interface from Ukrainian to English: ${name}`, async ({ page }) => {
      await openShell(page, { "vm.settings.v1": JSON.stringify({ uiLanguage: "uk", contentLanguages: before }) }, "/#/settings");
      await page.getByRole("combobox", { name: texts("uk").settings.uiLanguage }).selectOption("en");
      await expect(page.getByRole("heading", { level: 1 })).toHaveText("Settings");
      await expect(page.locator("html")).toHaveAttribute("lang", "en");
      expect(await settingsOf(page)).toMatchObject({ uiLanguage: "en", contentLanguages: after });
      for (const [code, language] of [["uk", "Ukrainian"], ["ru", "Russian"], ["en", "English"]] as const) {
        await expect(page.getByRole("checkbox", { name: language })).toHaveAttribute("aria-checked", String(after.includes(code)));
      }
    });
  }

  test("the home switches change the home page", async ({ page }) => {
    await openSettings(page);
    for (const label of [en.showShorts, en.showRandomFind]) {
      const toggle = page.getByRole("switch", { name: label });
      await expect(toggle).toHaveAttribute("aria-checked", "true");
      await toggle.click();
      await expect(toggle).toHaveAttribute("aria-checked", "false");
    }
    expect((await settingsOf(page)).home).toEqual({ showShorts: false, showRandomFind: false });
    await page.getByRole("link", { name: "Home" }).click();
    await expect(page.getByRole("heading", { name: "New videos" })).toBeVisible();
    await expect(page.getByRole("heading", { name: "Random find" })).toHaveCount(0);
  });

  test("lists hidden channels newest first by title, or by id when the catalogue lacks them, and shows them again", async ({ page }) => {
    const library = { hiddenChannels: [entry("gone-channel"), entry("demo-channel-2")] };
    await openSettings(page, { "vm.library.v1": JSON.stringify(library) });
    const section = page.getByRole("region", { name: en.hiddenChannels });
    await expect(section.locator("div.min-h-\\[52px\\] > div:first-child")).toHaveText(["gone-channel", "Демо-канал 2"]);
    await section.locator("div.min-h-\\[52px\\]").filter({ hasText: "Демо-канал 2" }).getByRole("button", { name: "Show again" }).click();
    await expect(section.locator("div.min-h-\\[52px\\] > div:first-child")).toHaveText(["gone-channel"]);
    await section.getByRole("button", { name: "Show again" }).click();
    await expect(section.getByText(en.noHiddenChannels)).toBeVisible();
    expect(await stored(page, "vm.library.v1")).toMatchObject({ hiddenChannels: [] });
  });

  test("saves the backup as a download and adds it back: the gain, then 0 for the same file again", async ({ page }) => {
    const library = { saved: [entry("v1")], history: [entry("v2"), entry("v3")], progress: [{ id: "v2", time: 90, duration: 600, at: 1 }] };
    await openSettings(page, { "vm.library.v1": JSON.stringify(library) });
    const downloading = page.waitForEvent("download");
    const before = Date.now();
    await row(page, en.backup).getByRole("button", { name: en.backupExport }).click();
    const download = await downloading;
    await expect(backupHint(page)).toHaveText(en.backupSaved);
    expect(download.suggestedFilename()).toMatch(/^orvello-library-\d{4}-\d{2}-\d{2}\.json$/);
    const file = path.join(folder, download.suggestedFilename());
    await download.saveAs(file);
    const backup = JSON.parse(readFileSync(file, "utf8"));
    expect(backup).toMatchObject({ kind: "vesperian-media-library", version: 1, library });
    expect([new Date(before).toISOString().slice(0, 10), new Date().toISOString().slice(0, 10)]).toContain(
      download.suggestedFilename().slice("orvello-library-".length, -".json".length),
    );

    await row(page, en.history).getByRole("button", { name: "Clear history" }).click();
    await expect(row(page, en.history).getByRole("button", { name: "Clear history" })).toBeDisabled();
    const input = page.locator('input[type="file"]');
    await input.setInputFiles(file);
    await expect(backupHint(page)).toHaveText("New entries added: 2.");
    await input.setInputFiles(file);
    await expect(backupHint(page)).toHaveText("New entries added: 0.");
    expect(await stored(page, "vm.library.v1")).toMatchObject({ saved: [entry("v1")], history: [entry("v2"), entry("v3")] });
  });

  test("refuses files that are no library backup and leaves the library as it was", async ({ page }) => {
    const library = { saved: [entry("v1")] };
    await openSettings(page, { "vm.library.v1": JSON.stringify(library) });
    const backup = (more: object) => JSON.stringify({ kind: "vesperian-media-library", version: 1, library: { saved: [entry("new")], ...more } });
    const files: Array<[string, Buffer]> = [
      ["not-json.json", Buffer.from("{ not json")],
      ["other-kind.json", Buffer.from(JSON.stringify({ kind: "another-app", library: { saved: [entry("new")] } }))],
      // Latin-1 inside a string: read leniently it would be a backup.
      ["latin1.json", Buffer.from(backup({ history: [entry("café")] }), "latin1")],
      // Valid JSON, but far over any library's size.
      ["huge.json", Buffer.concat([Buffer.alloc(50 * 1024 * 1024, 0x20), Buffer.from(backup({}))])],
    ];
    const input = page.locator('input[type="file"]');
    // Between two refusals a backup that adds nothing changes the message.
    const nothingNew = path.join(folder, "nothing-new.json");
    writeFileSync(nothingNew, JSON.stringify({ kind: "vesperian-media-library", version: 1, library: {} }));
    for (const [name, bytes] of files) {
      const file = path.join(folder, name);
      writeFileSync(file, bytes);
      await input.setInputFiles(file);
      await expect(backupHint(page)).toHaveText(en.backupInvalid);
      await input.setInputFiles(nothingNew);
      await expect(backupHint(page)).toHaveText("New entries added: 0.");
    }
    expect(await stored(page, "vm.library.v1")).toMatchObject(library);

    // A byte-order mark in front of a real backup is no reason to refuse it.
    const withMark = path.join(folder, "bom.json");
    writeFileSync(withMark, Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(backup({}))]));
    await input.setInputFiles(withMark);
    await expect(backupHint(page)).toHaveText("New entries added: 1.");
  });

  test("clears all local data on the second click: consent screen, then back on the settings page with nothing stored", async ({ page }) => {
    await openSettings(page, {
      "vm.library.v1": JSON.stringify({ saved: [entry("v1")], history: [entry("v2")] }),
      "vm.follows.v1": JSON.stringify([{ kind: "person", slug: "anna", title: "Anna" }]),
      "vm.playlistOrder": JSON.stringify({ p1: "newest" }),
      "vm.sidebar.collapsed": "true",
      "vm.feed.showUpcoming": "0",
      "other.key": "kept",
    });
    const clear = row(page, en.clearData).getByRole("button");
    await clear.click();
    await expect(clear).toHaveText(en.clearConfirm);
    await page.getByRole("heading", { level: 1 }).click();
    await expect(clear).toHaveText(en.clearData);
    expect(await stored(page, "vm.follows.v1")).not.toBeNull();

    await clear.click();
    await clear.click();
    const consent = texts("en").legal;
    await expect(page.getByRole("heading", { name: consent.consentTitle })).toBeVisible();
    const keys = () => page.evaluate(() => Object.keys(localStorage).sort());
    // The follow notifier marks itself off (null) when the follows go; no value comes back.
    expect(await keys()).toEqual(["other.key", "vm.library.v1", "vm.notify.tags.v1"]);
    expect(await stored(page, "vm.notify.tags.v1")).toBeNull();
    expect(await stored(page, "vm.library.v1")).toMatchObject({ saved: [], history: [] });

    await page.getByRole("button", { name: consent.accept }).click();
    await expect(page.getByRole("heading", { level: 1 })).toHaveText("Settings");
    expect(await routeOf(page)).toBe("/settings");
    await expect(page.locator("html")).not.toHaveAttribute("data-sidebar", "collapsed");
    // The sidebar's in-memory choice went too: the next toggle stores only its own.
    await page.getByRole("button", { name: "Hide sidebar" }).click();
    expect(await stored(page, "vm.sidebar.collapsed")).toBe(true);
    expect(await keys()).toEqual(["other.key", "vm.consent.v1", "vm.library.v1", "vm.notify.tags.v1", "vm.sidebar.collapsed"]);
  });
});
