// The TV page against a live HLS stream of the test's own on loopback (the
// harness build with its stream address), with the page's clock under the
// test's control: time flows, and a test can jump it ahead.
import { test as base, expect, type Page } from "@playwright/test";
import { startHlsServer, type HlsServer } from "../fixtures/hls-server.mjs";
import { type CatalogueServer } from "../fixtures/catalogue-server.mjs";
import { openApp, type AppStorage } from "./catalogueHarness";

export const TV_ROUTE = "/live/tv/live-tv";
export const TV_TITLE = "Hope Channel Ukraine";
export const UNAVAILABLE = "The broadcast is unavailable right now";

export const test = base.extend<{ stream: HlsServer }>({
  stream: async ({}, use) => {
    const server = await startHlsServer();
    await use(server);
    await server.close();
  },
});

export { expect };

export interface TvOptions {
  route?: string;
  storage?: AppStorage;
  api?: CatalogueServer;
  /** Runs after the test's clock is installed and before the page loads. */
  beforeLoad?: (page: Page) => Promise<void>;
}

/**
 * Opens the application on the TV page (or `route`) with the stream's
 * address built in. The page records whether any video ever played
 * (`everPlayed`), even one that is gone since.
 */
export async function openTv(page: Page, stream: HlsServer, { route = TV_ROUTE, storage = {}, api, beforeLoad }: TvOptions = {}) {
  await page.clock.install();
  await page.addInitScript(() => {
    document.addEventListener("playing", () => ((window as unknown as { tvPlayed: boolean }).tvPlayed = true), true);
  });
  await beforeLoad?.(page);
  await openApp(page, api ?? null, route, { settings: { uiLanguage: "en" }, ...storage }, { stream: stream.url });
}

export const everPlayed = (page: Page) => page.evaluate(() => (window as unknown as { tvPlayed?: boolean }).tvPlayed === true);

export const video = (page: Page) => page.locator("video");

export interface MediaState {
  time: number;
  paused: boolean;
  src: string;
}

export const mediaState = (page: Page): Promise<MediaState> =>
  video(page).evaluate((v: HTMLVideoElement) => ({ time: v.currentTime, paused: v.paused, src: v.src }));

/** Waits until the video plays and its position has moved on by more than `seconds`; answers that position. */
export async function playedOn(page: Page, seconds = 1): Promise<number> {
  await expect.poll(async () => !(await mediaState(page)).paused, { timeout: 20_000 }).toBe(true);
  const from = (await mediaState(page)).time;
  await expect.poll(async () => (await mediaState(page)).time, { timeout: 20_000 }).toBeGreaterThan(from + seconds);
  return (await mediaState(page)).time;
}

/** Waits until the video has run out of stream to play. */
export function stalled(page: Page): Promise<void> {
  return video(page).evaluate(
    (v: HTMLVideoElement) =>
      new Promise<void>((resolve) => {
        if (v.readyState < HTMLMediaElement.HAVE_FUTURE_DATA) resolve();
        else v.addEventListener("waiting", () => resolve(), { once: true });
      }),
  );
}

export const unavailableBox = (page: Page) => page.getByRole("alert").filter({ hasText: UNAVAILABLE });
