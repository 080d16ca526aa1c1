// Helpers the shell's browser tests share: seeding local storage before the first
// load, the texts of the real translation tables, and the stored values.
import type { Page } from "@playwright/test";
import { RESOURCES } from "../../web/i18n";

export type Language = keyof typeof RESOURCES;

export const texts = (language: Language) => RESOURCES[language].translation;

export const LEGAL_VERSION = "2026-11-25";
export const CONSENT = JSON.stringify({ version: LEGAL_VERSION, acceptedAt: 1 });

/**
 * Writes the given local-storage items before the page's first load only, so
 * that what the application stores afterwards survives a reload.
 */
export async function seedStorage(page: Page, items: Record<string, string>): Promise<void> {
  await page.addInitScript((seed) => {
    if (sessionStorage.getItem("test.seeded")) return;
    sessionStorage.setItem("test.seeded", "1");
    for (const [key, value] of Object.entries(seed)) localStorage.setItem(key, value);
  }, items);
}

/** Opens the shell past the consent screen, with extra stored items. */
export async function openShell(page: Page, items: Record<string, string> = {}, path = "/"): Promise<void> {
  await seedStorage(page, { "vm.consent.v1": CONSENT, ...items });
  await page.goto(path);
  await page.locator("#app-scroller").waitFor();
}

export async function stored(page: Page, key: string): Promise<unknown> {
  const text = await page.evaluate((name) => localStorage.getItem(name), key);
  return text === null ? null : JSON.parse(text);
}

/** The router's path and query, read from the address ("/" while it has no hash). */
export const routeOf = (page: Page) => page.evaluate(() => location.hash.slice(1) || "/");

/**
 * Records, after the application's own listeners, whether each key press had
 * its default prevented.
 */
export async function recordKeys(page: Page): Promise<() => Promise<Array<{ key: string; prevented: boolean }>>> {
  await page.evaluate(() => {
    const log: Array<{ key: string; prevented: boolean }> = [];
    (window as unknown as { keyLog: typeof log }).keyLog = log;
    window.addEventListener("keydown", (event) => log.push({ key: event.key, prevented: event.defaultPrevented }));
  });
  return () => page.evaluate(() => (window as unknown as { keyLog: Array<{ key: string; prevented: boolean }> }).keyLog);
}

/**
 * Sets the viewport and waits for the page's next frame, by which the page
 * has heard of any media query the new size changed: two changes within one
 * frame would cancel out unheard.
 */
export async function resize(page: Page, size: { width: number; height: number }) {
  await page.setViewportSize(size);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}
