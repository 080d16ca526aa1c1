// The floating window's page in Chromium: its query, its player page in a
// real cross-origin frame with the YouTube stand-in, its keys and the
// reports it accepts. (The hand-offs between two windows need the desktop
// host: tests/desktop/float-handoff.test.mjs.)
import type { CatalogueServer } from "../fixtures/catalogue-server.mjs";
import { expect, test } from "./catalogueHarness";
import { recordKeys } from "./shellPage";
import { awaitMessage, fixtureVideo, openWatch, PLAYER_ORIGIN } from "./watchHarness";

type Page = Parameters<typeof openWatch>[0];

const TITLE = "Faith & hope #2";

async function openFloat(page: Page, api: CatalogueServer, query: Record<string, string>, items: Record<string, string> = {}) {
  const id = await fixtureVideo(api, 5);
  const youtubeId = api.data.videos[5]!.youtubeId;
  const search = new URLSearchParams({ id, v: youtubeId, title: TITLE, channel: "Word of Life", start: "83", play: "1", ...query });
  const watch = await openWatch(page, api, `/float?${search}`, { items });
  return { watch, youtubeId };
}

test.describe("the floating page", () => {
  test("shows the title unchanged, starts at the whole second and plays at the stored rate", async ({ page, catalogueApi }) => {
    const { watch, youtubeId } = await openFloat(page, catalogueApi, {}, { "vm.playbackRate": "1.5" });
    await expect(page).toHaveTitle(TITLE);
    await expect(page.getByTitle(TITLE, { exact: true })).toHaveText(TITLE);
    await expect(page.getByRole("button", { name: "Back to the app" })).toBeVisible();
    await expect(page.getByRole("button", { name: "Close window" })).toBeVisible();
    expect(await page.locator("iframe").getAttribute("src")).toBe(`${PLAYER_ORIGIN}/?v=${youtubeId}&start=83&fs=0`);
    await expect(page.locator("iframe")).toHaveAttribute("title", `Video player: ${TITLE}`);
    await watch.waitForStandIn((snapshot) => snapshot.state === 1 && snapshot.rate === 1.5, "playing at 1.5×");
    expect((await watch.commands()).map(({ cmd, rate }) => (cmd === "rate" ? `rate ${rate}` : cmd))).toEqual(["rate 1.5", "play"]);
    // None of the main window's frame around it.
    await expect(page.locator("#app-scroller")).toHaveCount(0);
    await expect(page.getByRole("navigation")).toHaveCount(0);
  });

  test("stays paused with play=0 and starts at 0 for a start that is not a number", async ({ page, catalogueApi }) => {
    const { watch, youtubeId } = await openFloat(page, catalogueApi, { start: "abc", play: "0" });
    expect(await page.locator("iframe").getAttribute("src")).toBe(`${PLAYER_ORIGIN}/?v=${youtubeId}&start=0&fs=0`);
    await watch.ready();
    await page.keyboard.press("k");
    // The first command the player page got is the key's: nothing asked it to play on ready.
    expect((await watch.waitForCommand("toggle")).map(({ cmd }) => cmd)).toEqual(["toggle"]);
  });

  test("renders nothing without a YouTube id", async ({ page, catalogueApi }) => {
    await openFloat(page, catalogueApi, { v: "" });
    await expect(page).toHaveTitle(TITLE);
    await expect(page.locator("iframe")).toHaveCount(0);
    await expect(page.getByRole("button")).toHaveCount(0);
  });

  test("has the playback keys but no rate keys; F and Escape go in and out of fullscreen", async ({ page, catalogueApi }) => {
    const { watch } = await openFloat(page, catalogueApi, { play: "0" });
    await watch.ready();
    const keys = await recordKeys(page);
    for (const key of ["k", "Space", "ArrowLeft", "ArrowRight", "j", "l", "m", "Shift+Period", "Shift+Comma", "Control+k", "Escape"]) {
      await page.keyboard.press(key);
    }
    await watch.waitForCommand("toggleMute");
    expect((await watch.commands()).map(({ cmd, delta }) => (cmd === "seekBy" ? `seekBy ${delta}` : cmd))).toEqual([
      "toggle",
      "toggle",
      "seekBy -5",
      "seekBy 5",
      "seekBy -10",
      "seekBy 10",
      "toggleMute",
    ]);
    const leftAlone = (await keys()).filter(({ key, prevented }) => !prevented && !["Shift", "Control"].includes(key));
    expect(leftAlone.map(({ key }) => key)).toEqual([">", "<", "k", "Escape"]);

    const backButton = page.getByRole("button", { name: "Back to the app" });
    await page.keyboard.press("f");
    await expect(backButton).toHaveCount(0);
    await page.keyboard.press("Escape");
    await expect(backButton).toBeVisible();
  });

  test("takes reports only from its own frame on the player origin", async ({ page, catalogueApi }) => {
    const { watch } = await openFloat(page, catalogueApi, { play: "0" });
    await watch.ready();
    const overlay = page.locator("[data-click-overlay]");
    const playing = (marker: number) => ({ source: "vm-player", type: "state", data: { state: 1, time: marker } });
    // The page itself (another window, another origin).
    let handled = await awaitMessage(page, "777");
    await page.evaluate((message) => postMessage(message, "*"), playing(777));
    await handled();
    // A second frame of the player page: the right origin in another window.
    await page.evaluate((origin) => {
      const stranger = document.createElement("iframe");
      stranger.name = "stranger";
      stranger.src = `${origin}/?v=abcdefghijk&start=0&fs=0`;
      document.body.append(stranger);
    }, PLAYER_ORIGIN);
    await expect.poll(() => page.frames().some((frame) => frame.name() === "stranger" && frame.url() !== "about:blank")).toBe(true);
    handled = await awaitMessage(page, "778");
    await page.frame({ name: "stranger" })!.evaluate((message) => parent.postMessage(message, "*"), playing(778));
    await handled();
    // Its own frame without the tag.
    handled = await awaitMessage(page, "779");
    await (await watch.frame()).evaluate((message) => parent.postMessage({ ...message, source: undefined }, "*"), playing(779));
    await handled();
    await expect(overlay).toHaveCount(0);
    await page.keyboard.press("k");
    await watch.waitForStandIn((snapshot) => snapshot.state === 1, "playing");
    await expect(overlay).toHaveCount(1);
    await overlay.click();
    await watch.waitForStandIn((snapshot) => snapshot.state === 2, "paused by a click on the band");
  });
});
