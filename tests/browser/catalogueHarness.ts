// Opens the harness page on a fixture catalogue server of the test's own and
// reads the state of the hooks it mounts.
import { expect, test as base, type Page } from "@playwright/test";
import { startCatalogueServer, type CatalogueServer } from "../fixtures/catalogue-server.mjs";
import { probeTestId, type HarnessControls, type Probe, type ProbeState } from "./harness/probe";

export const test = base.extend<{ catalogueApi: CatalogueServer }>({
  catalogueApi: async ({}, use) => {
    const server = await startCatalogueServer();
    await use(server);
    await server.close();
  },
});

export { expect } from "@playwright/test";

export interface HarnessStorage {
  settings?: Record<string, unknown>;
  library?: Record<string, unknown>;
}

export async function openHarness(page: Page, api: CatalogueServer, probes: Probe[], storage: HarnessStorage = {}) {
  await page.addInitScript((stored) => {
    if (sessionStorage.getItem("harness.seeded")) return;
    sessionStorage.setItem("harness.seeded", "1");
    if (stored.settings) localStorage.setItem("vm.settings.v1", JSON.stringify(stored.settings));
    if (stored.library) localStorage.setItem("vm.library.v1", JSON.stringify(stored.library));
  }, storage);
  const search = new URLSearchParams({ api: api.origin, probes: JSON.stringify(probes) });
  await page.goto(`${process.env.ORVELLO_HARNESS_ORIGIN}/?${search}`);
}

export async function probeState(page: Page, index = 0): Promise<ProbeState> {
  return JSON.parse((await page.getByTestId(probeTestId(index)).textContent()) ?? "null") as ProbeState;
}

export function harnessControls(page: Page) {
  const call = <K extends keyof HarnessControls>(name: K, ...args: Parameters<HarnessControls[K]>) =>
    page.evaluate(
      ([command, values]) => (window as unknown as { harness: Record<string, (...a: unknown[]) => void> }).harness[command]!(...values),
      [name, args] as const,
    );
  return {
    setArgs: (index: number, args: unknown[]) => call("setArgs", index, args),
    fetchNextPage: (index: number) => call("fetchNextPage", index),
    toggleHiddenChannel: (id: string) => call("toggleHiddenChannel", id),
    updateSettings: (partial: Record<string, unknown>) => call("updateSettings", partial),
  };
}

export interface AppStorage {
  settings?: Record<string, unknown>;
  library?: Record<string, unknown>;
  /** Other local-storage entries, by full key, as plain text. */
  items?: Record<string, string>;
}

/**
 * Opens the whole application at a hash route, with consent given and the
 * given local storage laid down once (a reload keeps what the page stored
 * since). With an API or a live stream address it runs the harness build on
 * those fixture servers, with the player page host `player` when given;
 * with neither, the built dist/ on its demo catalogue.
 */
export async function openApp(
  page: Page,
  api: CatalogueServer | null,
  route = "/",
  storage: AppStorage = {},
  hosts: { player?: string; stream?: string } = {},
) {
  await page.addInitScript((stored) => {
    if (sessionStorage.getItem("app.seeded")) return;
    sessionStorage.setItem("app.seeded", "1");
    localStorage.setItem("vm.consent.v1", JSON.stringify({ version: "2026-11-25", acceptedAt: 1 }));
    if (stored.settings) localStorage.setItem("vm.settings.v1", JSON.stringify(stored.settings));
    if (stored.library) localStorage.setItem("vm.library.v1", JSON.stringify(stored.library));
    for (const [key, value] of Object.entries(stored.items ?? {})) localStorage.setItem(key, value);
  }, storage);
  const params = new URLSearchParams({
    ...(api ? { api: api.origin } : {}),
    ...(hosts.player ? { player: hosts.player } : {}),
    ...(hosts.stream ? { stream: hosts.stream } : {}),
  });
  const address = api || hosts.stream ? `${process.env.ORVELLO_HARNESS_ORIGIN}/app.html?${params}` : "/";
  await page.goto(`${address}#${route}`);
}

/**
 * Polls `value` while moving the page's clock on a second at a time, so the
 * data cache's retries (after 1 s and 2 s) come without waiting for them.
 * Install the page's clock before the page opens.
 */
export function pollPastRetries<T>(page: Page, value: () => Promise<T> | T) {
  return expect.poll(async () => {
    await page.clock.runFor(1000);
    return value();
  });
}

/** Resolves once the page has drawn two more frames: by then whatever its
 *  last render set off in effects has started. */
export function afterTwoFrames(page: Page): Promise<void> {
  return page.evaluate(() => new Promise<void>((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => resolve()))));
}

/** The videos requests the page made, as sent, oldest first. */
export const videoRequests = (api: CatalogueServer) =>
  api.requests.filter((request) => request.path === "/v1/videos").map((request) => request.url);
