// Autoplay, the up-next countdown and the sleep timer, on Playwright's clock.
// The clock of the application and the one of the player frame advance
// separately while a test runs them, so a video is brought to its end by
// seeking, and the countdown is stepped only once the end has arrived.
import type { Page } from "@playwright/test";
import { expect, test } from "./catalogueHarness";
import { fixtureVideo, openWatch, pauseClock, type Watch } from "./watchHarness";

const AUTOPLAY_ON = { "vm.autoplayNext": "1" };
/** Long enough for two steps of 10 s to reach the end. */
const SHORT = { duration: 20 };

/** Plays the (20 s) video to its end: two seeks of 10 s and the player's own timer. */
async function playToEnd(page: Page, watch: Watch) {
  await page.keyboard.press("l");
  await page.keyboard.press("l");
  await watch.waitForCommand("seekBy");
  await expect
    .poll(async () => {
      await page.clock.runFor(100);
      return (await watch.standIn())?.state;
    }, { message: "the video ended" })
    .toBe(0);
}

const upNext = (page: Page) => page.getByRole("status").filter({ hasText: "Up next" });

test.describe("up next", () => {
  test("an ended video counts down to the next of its playlist: cancel holds it until it ends again, play now opens it", async ({ page, catalogueApi }) => {
    // Fixture video 12 is followed by video 6 in its channel's playlist.
    const id = await fixtureVideo(catalogueApi, 12, SHORT);
    const next = await fixtureVideo(catalogueApi, 6);
    await page.clock.install();
    const watch = await openWatch(page, catalogueApi, `/watch/${id}?list=pl-1`, { items: AUTOPLAY_ON });
    await expect(page.getByRole("complementary", { name: "Playlist" })).toBeVisible();
    await expect(page.getByRole("switch", { name: "Autoplay" })).toHaveAttribute("aria-checked", "true");
    await watch.play();
    await pauseClock(page);

    // Paused (state 2) is not ended: nothing counts down.
    await page.keyboard.press("k");
    await watch.waitForStandIn((snapshot) => snapshot.state === 2, "paused");
    await page.clock.runFor(10_000);
    await expect(upNext(page)).toHaveCount(0);

    await page.keyboard.press("k");
    await playToEnd(page, watch);
    const banner = upNext(page);
    await expect(banner).toHaveText(`Up next in 5 s: ${catalogueApi.data.videos[6]!.title}CancelPlay now`);
    await page.clock.runFor(1000);
    await expect(banner).toContainText("Up next in 4 s:");
    await banner.getByRole("button", { name: "Cancel" }).click();
    await expect(banner).toHaveCount(0);
    await page.clock.runFor(10_000);
    await expect(page).toHaveURL(new RegExp(`#/watch/${id}\\?list=pl-1$`));

    // Played again to its end: counting again.
    await page.keyboard.press("k");
    await watch.waitForStandIn((snapshot) => snapshot.state === 1, "playing again");
    await playToEnd(page, watch);
    await expect(banner).toContainText("Up next in 5 s:");
    await page.clock.resume();
    await banner.getByRole("button", { name: "Play now" }).click();
    await expect(page).toHaveURL(new RegExp(`#/watch/${next}\\?list=pl-1$`));
    // The next player page starts on its own once ready.
    await watch.waitForStandIn((snapshot) => snapshot.state === 1, "the next video playing");
  });

  test("at the end of the countdown the next video opens, in fullscreen when the player was", async ({ page, catalogueApi }) => {
    const id = await fixtureVideo(catalogueApi, 12, SHORT);
    const next = await fixtureVideo(catalogueApi, 6);
    await page.clock.install();
    const watch = await openWatch(page, catalogueApi, `/watch/${id}?list=pl-1`, { items: AUTOPLAY_ON });
    await expect(page.getByRole("complementary", { name: "Playlist" })).toBeVisible();
    await watch.play();
    await pauseClock(page);
    await page.keyboard.press("f");
    await playToEnd(page, watch);
    const bar = page.locator('[data-player-mode="fullscreen"]').getByRole("status");
    await expect(bar).toContainText("Up next in 5 s:");
    await page.clock.runFor(4000);
    await expect(bar).toContainText("Up next in 1 s:");
    await page.clock.runFor(1000);
    await expect(page).toHaveURL(new RegExp(`#/watch/${next}\\?list=pl-1$`));
    // The next page's data arrives on the cache's timers.
    await page.clock.resume();
    await expect(page.locator("[data-player-mode]")).toHaveAttribute("data-player-mode", "fullscreen");
    await watch.waitForStandIn((snapshot) => snapshot.state === 1, "the next video playing");
  });

  test("never counts down with autoplay off, after the last video of a playlist, or with the timer set to the end", async ({ page, catalogueApi }) => {
    // Video 5 is the last of its channel's playlist, and has related videos.
    const last = await fixtureVideo(catalogueApi, 5, SHORT);
    const id = await fixtureVideo(catalogueApi, 12, SHORT);
    await page.clock.install();
    const watch = await openWatch(page, catalogueApi, `/watch/${id}?list=pl-1`);
    await expect(page.getByRole("complementary", { name: "Playlist" })).toBeVisible();
    const timer = page.getByRole("button", { name: "Sleep timer" });
    const endWithoutCountdown = async () => {
      const address = page.url();
      await watch.play();
      await pauseClock(page);
      await playToEnd(page, watch);
      await page.clock.runFor(6000);
      // A later report from the same player page arrives after any countdown would have shown.
      await page.keyboard.press("m");
      await watch.waitForCommand("toggleMute");
      await expect(upNext(page)).toHaveCount(0);
      expect(page.url()).toBe(address);
      await page.clock.resume();
    };
    await endWithoutCountdown();

    await page.getByRole("switch", { name: "Autoplay" }).click();
    expect(await page.evaluate(() => localStorage.getItem("vm.autoplayNext"))).toBe("1");
    await timer.click();
    await page.getByRole("menuitemcheckbox", { name: "After this video" }).click();
    await expect(timer).toHaveText("End of video");
    await endWithoutCountdown();
    await expect(timer).toHaveText("Sleep timer");

    await page.evaluate((route) => (location.hash = route), `/watch/${last}`);
    await expect(page.getByRole("complementary", { name: "Related videos" }).locator("article").first()).toBeVisible();
    // The ended video's player stays ready until the new one takes its place.
    const lastYoutubeId = catalogueApi.data.videos[5]!.youtubeId;
    await watch.waitForStandIn((snapshot) => snapshot.ready && snapshot.videoId === lastYoutubeId, "the last video in the player");
    await endWithoutCountdown();
  });
});

test.describe("the sleep timer", () => {
  test("fades the volume out over the last ten seconds, then pauses and restores it", async ({ page, catalogueApi }) => {
    const id = await fixtureVideo(catalogueApi, 5, { duration: 3600 });
    await page.clock.install();
    const watch = await openWatch(page, catalogueApi, `/watch/${id}`);
    await watch.play();
    await pauseClock(page);
    const timer = page.getByRole("button", { name: "Sleep timer" });
    await timer.click();
    await page.getByRole("menuitem", { name: "In 15 minutes" }).click();
    await expect(timer).toHaveText("15:00");

    await page.clock.fastForward(15 * 60_000 - 10_000);
    await page.clock.runFor(5000);
    await watch.waitForStandIn((snapshot) => snapshot.volume < 60 && snapshot.volume > 40 && snapshot.state === 1, "half faded, playing");
    await page.clock.runFor(5000);
    await watch.waitForStandIn((snapshot) => snapshot.state === 2 && snapshot.volume === 100, "paused at full volume again");
    await expect(timer).toHaveText("Sleep timer");

    const commands = await watch.commands();
    const fades = commands.filter((command) => command.cmd === "fade").map((command) => command.level as number);
    expect(commands.slice(-2).map((command) => command.cmd)).toEqual(["pause", "fadeReset"]);
    expect(fades.length).toBeGreaterThanOrEqual(18);
    expect(fades).toEqual([...fades].sort((a, b) => b - a));
    expect(fades.at(-1)).toBeLessThanOrEqual(0.05);
  });

  test("a second choice replaces the first, and turning it off while fading undoes the fade at once", async ({ page, catalogueApi }) => {
    const id = await fixtureVideo(catalogueApi, 5, { duration: 3600 });
    await page.clock.install();
    const watch = await openWatch(page, catalogueApi, `/watch/${id}`);
    await watch.play();
    await pauseClock(page);
    const timer = page.getByRole("button", { name: "Sleep timer" });
    await timer.click();
    await page.getByRole("menuitem", { name: "In 15 minutes" }).click();
    await page.clock.runFor(60_000);
    await timer.click();
    await page.getByRole("menuitem", { name: "In 30 minutes" }).click();
    await expect(timer).toHaveText("30:00");
    // The first deadline passes without a fade or a pause.
    await page.clock.fastForward(15 * 60_000);
    await page.clock.runFor(1000);
    await expect(timer).toHaveText("14:59");
    await page.clock.fastForward(15 * 60_000 - 11_000);
    await page.clock.runFor(3000);
    await watch.waitForStandIn((snapshot) => snapshot.volume < 100, "fading");
    await timer.click();
    await page.getByRole("menuitem", { name: "Turn off timer" }).click();
    await watch.waitForStandIn((snapshot) => snapshot.volume === 100 && snapshot.state === 1, "full volume, playing");
    await page.clock.runFor(10_000);
    const commands = (await watch.commands()).map((command) => command.cmd);
    expect(commands.filter((cmd) => cmd === "pause")).toEqual([]);
    expect(commands.at(-1)).toBe("fadeReset");
  });
});
