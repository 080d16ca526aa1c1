// The watch page around the player: its states, the video's details and
// actions, resume, the playlist panel and related videos.
import type { Page } from "@playwright/test";
import { expect, openApp, test } from "./catalogueHarness";
import { ENGLISH, fixtureVideo, openWatch } from "./watchHarness";

test.describe("on the demo catalogue, without a player host", () => {
  test("a card leads to its watch page: the not-configured box, a YouTube link, no statistics or comments", async ({ page, context }) => {
    await openApp(page, null, "/", { settings: ENGLISH });
    const card = page.getByRole("region", { name: "New videos" }).locator("article").first();
    const title = (await card.locator("h3").textContent())!;
    await card.getByRole("link").first().click();
    await expect(page.getByRole("heading", { level: 1 })).toHaveText(title);
    await expect(page.getByText("The player is not configured")).toBeVisible();
    await expect(page.getByText("The address of the player page is not set (VM_PLAYER_HOST).")).toBeVisible();
    await expect(page.getByText("In demo mode every card opens the same test YouTube video.")).toBeVisible();
    await expect(page.getByRole("button", { name: /YouTube comments/ })).toHaveCount(0);
    await expect(page.getByRole("button", { name: "Sleep timer" })).toHaveCount(0);
    await expect(page.locator("iframe")).toHaveCount(0);

    await context.route("https://www.youtube.com/**", (route) => route.fulfill({ body: "" }));
    const popup = page.waitForEvent("popup");
    await page.getByRole("button", { name: "Watch on YouTube" }).click();
    expect((await popup).url()).toBe("https://www.youtube.com/watch?v=M7lc1UVf-VE");
  });
});

test.describe("the watch page", () => {
  test("says so when the video does not exist", async ({ page, catalogueApi }) => {
    await openWatch(page, catalogueApi, "/watch/no-such-video");
    await expect(page.getByRole("heading", { name: "Video not found" })).toBeVisible();
    await expect(page.getByText("It may have been removed from the catalogue.")).toBeVisible();
  });

  test("shows the unavailable box for a video that cannot be embedded, has no YouTube id, or fails in the player", async ({ page, catalogueApi, context }) => {
    await context.route("https://www.youtube.com/**", (route) => route.fulfill({ body: "" }));
    // Video 11 cannot be embedded; video 17's YouTube id is not one.
    const failing = await fixtureVideo(catalogueApi, 5, { error: 150 });
    const watch = await openWatch(page, catalogueApi, "/watch/vid-012");
    const box = page.getByText("This video can't be watched in the app");
    await expect(box).toBeVisible();
    await expect(page.getByRole("button", { name: "Watch on YouTube" })).toBeVisible();

    await page.evaluate(() => (location.hash = "/watch/vid-018"));
    await expect(page.getByRole("heading", { level: 1 })).toHaveText(catalogueApi.data.videos[17]!.title);
    await expect(box).toBeVisible();
    await expect(page.getByRole("button", { name: "Watch on YouTube" })).toHaveCount(0);
    expect(watch.playerLoads).toBe(0);

    await page.evaluate((route) => (location.hash = route), `/watch/${failing}`);
    await expect(box).toBeVisible();
    await expect(page.locator("[data-player-mode]")).toHaveCount(0);
    await expect(page.getByRole("button", { name: "Full screen" })).toHaveCount(0);
    const popup = page.waitForEvent("popup");
    await page.getByRole("button", { name: "Watch on YouTube" }).click();
    expect((await popup).url()).toBe(`https://www.youtube.com/watch?v=${catalogueApi.data.videos[5]!.youtubeId}`);
  });

  test("offers to resume only from 20 s on and before 95 %", async ({ page, catalogueApi }) => {
    // One page load for each stored position.
    test.slow();
    const id = await fixtureVideo(catalogueApi, 5);
    const cases: Array<[number, number, string | null]> = [
      [19, 600, null],
      [577, 600, null],
      [20, 600, "0:20"],
      [3599, 0, "59:59"],
    ];
    const watch = await openWatch(page, catalogueApi, "/");
    for (const [time, duration, shown] of cases) {
      await page.evaluate(
        ([video, t, d]) => {
          localStorage.setItem("vm.library.v1", JSON.stringify({ progress: [{ id: video, time: t, duration: d, at: 1 }] }));
          location.hash = `/watch/${video}`;
        },
        [id, time, duration] as const,
      );
      await page.reload();
      await watch.ready();
      const banner = page.getByText(/where you left off/);
      if (shown) await expect(banner, `${time} of ${duration}`).toHaveText(`Playback will start at ${shown}, where you left off.`);
      else await expect(banner, `${time} of ${duration}`).toHaveCount(0);
      expect((await watch.standIn())!.playerVars.start, `${time} of ${duration}`).toBe(shown ? time : 0);
      if (shown) {
        await page.getByRole("button", { name: "Hide", exact: true }).click();
        await expect(banner).toHaveCount(0);
      }
    }
  });

  test("shows the video's details, tags and actions, and keeps the library in step", async ({ page, catalogueApi, context }) => {
    await context.grantPermissions(["clipboard-read", "clipboard-write"]);
    // Video 8: a guest speaker, the "sermons" and "youth" categories, no topic.
    const id = await fixtureVideo(catalogueApi, 8);
    const video = catalogueApi.data.videos[8]!;
    video.categorySlugs = ["sermons", "unknown-category", "youth"];
    video.tags = [...video.tags!, { slug: "hope", title: "Надія", titles: { en: "Hope" }, kind: "topic" }];
    await page.clock.install();
    await openWatch(page, catalogueApi, `/watch/${id}`);
    await expect(page.getByRole("heading", { level: 1 })).toHaveText(video.title);
    await expect(page.getByRole("link", { name: video.channelTitle, exact: true }).first()).toHaveAttribute("href", `#/channels/${video.channelId}`);
    await expect(page.getByText("9,007 views")).toBeVisible();
    await expect(page.getByTitle("90 likes")).toHaveText("9090 likes");

    await expect(page.getByRole("link", { name: "Olena Koval" })).toHaveAttribute("href", "#/people/olena-koval");
    const chips = page.getByRole("link").filter({ has: page.locator("svg") }).filter({ hasText: /^(Sermons|Youth|Hope)$/ });
    await expect(chips).toHaveText(["Sermons", "Youth", "Hope"]);
    await expect(page.getByRole("link", { name: "Hope" })).toHaveAttribute("href", "#/topics/hope");
    await expect(page.getByText("They are not YouTube data.", { exact: false })).toBeVisible();

    await page.getByRole("button", { name: "Save" }).click();
    await expect(page.getByRole("button", { name: "Saved" })).toHaveAttribute("aria-pressed", "true");
    await page.getByRole("button", { name: "Later" }).click();
    await expect(page.getByRole("button", { name: "Saved for later" })).toHaveAttribute("aria-pressed", "true");
    const library = await page.evaluate(() => JSON.parse(localStorage.getItem("vm.library.v1")!));
    expect([library.saved.map((entry: { id: string }) => entry.id), library.watchLater.map((entry: { id: string }) => entry.id)]).toEqual([[id], [id]]);

    const copy = page.getByRole("button", { name: "Copy link" });
    await expect(copy).toHaveAttribute("title", `https://www.youtube.com/watch?v=${video.youtubeId}`);
    await copy.click();
    await expect(page.getByRole("button", { name: "Link copied" })).toBeVisible();
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(`https://www.youtube.com/watch?v=${video.youtubeId}`);
    await page.clock.runFor(2000);
    await expect(page.getByRole("button", { name: "Copy link" })).toBeVisible();
  });

  test("draws the speed and the sleep timer in the accent colour while they are set", async ({ page, catalogueApi }) => {
    const id = await fixtureVideo(catalogueApi, 5);
    await openWatch(page, catalogueApi, `/watch/${id}`, { items: { "vm.playbackRate": "1.5" } });
    const colour = (locator: ReturnType<Page["getByRole"]>) => locator.evaluate((element) => getComputedStyle(element).color);
    const accent = await page.evaluate(() => {
      const probe = document.body.appendChild(document.createElement("span"));
      probe.style.color = "var(--accent)";
      const value = getComputedStyle(probe).color;
      probe.remove();
      return value;
    });
    const heading = await colour(page.getByRole("heading", { level: 1 }));
    expect(accent).not.toBe(heading);

    const speed = page.getByRole("button", { name: /^Speed: / });
    const timer = page.getByRole("button", { name: "Sleep timer" });
    expect(await colour(speed)).toBe(accent);
    expect(await colour(timer)).not.toBe(accent);
    await timer.click();
    await page.getByRole("menuitemcheckbox", { name: "After this video" }).click();
    await expect.poll(() => colour(timer)).toBe(accent);
    await speed.click();
    await page.getByRole("menuitemcheckbox", { name: /Normal/ }).click();
    await expect.poll(() => colour(speed)).not.toBe(accent);
  });

  test("for a scheduled video: the start time and the reminder, no support box, comments or player toolbar", async ({ page, catalogueApi }) => {
    // Video 1 starts in two hours.
    await openWatch(page, catalogueApi, "/watch/vid-002");
    await expect(page.getByText(/^Starts /)).toBeVisible();
    await expect(page.getByText(/views/)).toHaveCount(0);
    await page.getByRole("button", { name: "Remind me" }).click();
    await expect(page.getByRole("button", { name: "Reminder set" })).toHaveAttribute("aria-pressed", "true");
    await expect(page.getByRole("button", { name: "Open on YouTube" })).toHaveCount(0);
    await expect(page.getByRole("button", { name: /YouTube comments/ })).toHaveCount(0);
    await expect(page.getByText("Enjoyed it?", { exact: false })).toHaveCount(0);
  });
});

/** The "Next" action under the video (the panel's own button has no text). */
const nextAction = (page: Page) => page.getByRole("button", { name: "Next", exact: true }).filter({ hasText: "Next" });

test.describe("the playlist beside the video", () => {
  test("is the video's first playlist without a list in the address, and steps through it", async ({ page, catalogueApi }) => {
    // Videos 12, 6 and 0 are the last three of their channel's playlist.
    await openWatch(page, catalogueApi, "/watch/vid-013");
    const panel = page.getByRole("complementary", { name: "Playlist" });
    await expect(panel.getByRole("link", { name: catalogueApi.data.playlists[0]!.playlist.title })).toHaveAttribute("href", "#/playlists/pl-1");
    await expect(panel.getByText("8 of 10")).toBeVisible();
    await expect(panel.locator('a[aria-current="true"]')).toContainText(catalogueApi.data.videos[12]!.title);
    await expect(nextAction(page)).toHaveAttribute("title", catalogueApi.data.videos[6]!.title);
    // With the playlist shown, four related videos.
    await expect(page.getByRole("complementary", { name: "Related videos" }).locator("article")).toHaveCount(4);

    await panel.getByRole("button", { name: "Next" }).click();
    await expect(page).toHaveURL(/#\/watch\/vid-007\?list=pl-1$/);
    await expect(panel.getByText("9 of 10")).toBeVisible();
    await nextAction(page).click();
    await expect(page).toHaveURL(/#\/watch\/vid-001\?list=pl-1$/);
    await expect(panel.getByText("10 of 10")).toBeVisible();
    await expect(panel.getByRole("button", { name: "Next" })).toBeDisabled();
    await expect(nextAction(page)).toHaveCount(0);
    await panel.getByRole("button", { name: "Previous" }).click();
    await expect(page).toHaveURL(/#\/watch\/vid-007\?list=pl-1$/);
  });

  test("lists a video the playlist holds twice at both places, in either order", async ({ page, catalogueApi }) => {
    const playlist = catalogueApi.data.playlists[0]!;
    // The catalogue's videos are newest first.
    playlist.videoIds = ["vid-010", "vid-005", "vid-010", "vid-002"];
    await openWatch(page, catalogueApi, "/watch/vid-005?list=pl-1");
    const panel = page.getByRole("complementary", { name: "Playlist" });
    const rows = panel.locator('a[href*="?list="]');
    const listed = () => rows.evaluateAll((links) => links.map((link) => `${link.querySelector("span")!.textContent} ${link.getAttribute("href")}`));
    await expect(panel.getByText("2 of 4")).toBeVisible();
    await expect.poll(listed).toEqual(["1 #/watch/vid-010?list=pl-1", "2 #/watch/vid-005?list=pl-1", "3 #/watch/vid-010?list=pl-1", "4 #/watch/vid-002?list=pl-1"]);
    await panel.getByRole("button", { name: "Newest first" }).click();
    await expect.poll(listed).toEqual(["1 #/watch/vid-002?list=pl-1", "2 #/watch/vid-005?list=pl-1", "3 #/watch/vid-010?list=pl-1", "4 #/watch/vid-010?list=pl-1"]);
    await panel.getByRole("button", { name: "Author's order" }).click();
    await expect.poll(listed).toEqual(["1 #/watch/vid-010?list=pl-1", "2 #/watch/vid-005?list=pl-1", "3 #/watch/vid-010?list=pl-1", "4 #/watch/vid-002?list=pl-1"]);
  });

  test("gives way to related videos for a list that lacks the video, and switches to another playlist of it", async ({ page, catalogueApi }) => {
    // Video 54 is the first of its channel's playlist and of the short "Вибране" one; "pl-2" lacks it.
    const [first, second] = catalogueApi.data.playlists[0]!.videoIds;
    await openWatch(page, catalogueApi, `/watch/${first}?list=pl-2`);
    const panel = page.getByRole("complementary", { name: "Playlist" });
    await expect(page.getByRole("complementary", { name: "Related videos" }).locator("article")).toHaveCount(8);
    await expect(panel).toHaveCount(0);

    await page.evaluate((route) => (location.hash = route), `/watch/${first}`);
    await expect(panel.getByText("1 of 10")).toBeVisible();
    await panel.getByRole("button", { name: "Вибране · 2" }).click();
    await expect(panel.getByText("1 of 2")).toBeVisible();
    await expect(panel.getByRole("button", { name: /^Усі відео/ })).toBeVisible();
    await expect(nextAction(page)).toHaveAttribute("title", catalogueApi.data.videos.find((v) => v.id === second)!.title);
  });

});
