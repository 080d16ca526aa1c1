// Chapters and comment timecodes seek the page's player, and only while it
// holds their video; comments load on request, page by page.
import type { Comment } from "../../web/catalogue/records";
import { expect, test } from "./catalogueHarness";
import { fixtureVideo, openWatch } from "./watchHarness";

// Fixture video 5: three chapters (0 "Вступ", 95 untitled, 200 "Головне"), 3100 s long.
const WITH_CHAPTERS = 5;

const comment = (id: string, text: string, extra: Partial<Comment> = {}): Comment => ({
  id,
  authorName: `Author ${id}`,
  authorAvatarUrl: null,
  authorChannelUrl: null,
  publishedAt: new Date(Date.now() - 3_600_000).toISOString(),
  text,
  likeCount: 0,
  replies: [],
  replyCount: 0,
  ...extra,
});

test.describe("chapters", () => {
  test("follow the position and play from a chapter's start; one at or past the end is left out", async ({ page, catalogueApi }) => {
    const id = await fixtureVideo(catalogueApi, WITH_CHAPTERS, { duration: 3100 });
    const stats = catalogueApi.data.stats.get(id)!;
    stats.chapters = [...stats.chapters!, { start: 3100, title: "After the end" }];
    const watch = await openWatch(page, catalogueApi, `/watch/${id}`);
    await watch.ready();
    const chapters = page.locator("section").filter({ has: page.getByRole("heading", { name: /^Chapters/ }) }).getByRole("button");
    await expect(page.getByRole("heading", { name: "Chapters 3" })).toBeVisible();
    await expect(chapters).toHaveText(["0:00Вступ", "1:35Chapter 2", "3:20Головне"]);
    await expect(chapters.nth(1)).toHaveAttribute("title", "Chapter 2");
    await expect(chapters.nth(0)).toHaveAttribute("aria-current", "true");

    await chapters.nth(2).click();
    const commands = await watch.waitForCommand("play");
    expect(commands).toEqual([
      { target: "vm-player", cmd: "seek", time: 200 },
      { target: "vm-player", cmd: "play" },
    ]);
    await watch.waitForStandIn((snapshot) => snapshot.state === 1 && snapshot.time >= 200, "playing from 200 s");
    await expect(chapters.nth(2)).toHaveAttribute("aria-current", "true");
    await expect(chapters.nth(0)).not.toHaveAttribute("aria-current");

    // Back by ten seconds at a time: the untitled chapter from 94.5 s on.
    for (let step = 0; step < 11; step++) await page.keyboard.press("j");
    await expect(chapters.nth(1)).toHaveAttribute("aria-current", "true");
  });

  test("do nothing while the player holds another video", async ({ page, catalogueApi }) => {
    const playing = await fixtureVideo(catalogueApi, 12);
    const id = await fixtureVideo(catalogueApi, WITH_CHAPTERS);
    // Not playable here: its page shows the unavailable box and leaves the player alone.
    catalogueApi.data.videos[WITH_CHAPTERS]!.embeddable = false;
    const watch = await openWatch(page, catalogueApi, `/watch/${playing}`);
    await watch.play();
    // Left for another page, the video plays on in the mini player.
    await page.evaluate(() => (location.hash = "/"));
    await expect(page.getByRole("region", { name: "Mini player" })).toBeVisible();
    await page.evaluate((route) => (location.hash = route), `/watch/${id}`);
    await expect(page.getByText("This video can't be watched in the app")).toBeVisible();
    await expect(page.getByRole("region", { name: "Mini player" })).toBeVisible();
    await page.getByRole("button", { name: /^3:20/ }).click();
    await page.getByRole("region", { name: "Mini player" }).getByRole("button", { name: "Pause" }).click();
    const commands = await watch.waitForCommand("pause");
    expect(commands.map((command) => command.cmd)).toEqual(["toggle", "pause"]);
  });
});

test.describe("comments", () => {
  test("open on request, page by page, with replies, and timecodes that play from there", async ({ page, catalogueApi }) => {
    const id = await fixtureVideo(catalogueApi, WITH_CHAPTERS, { duration: 3100 });
    catalogueApi.data.comments.set(id, [
      {
        items: [
          comment("c1", "Best part at 1:40 and 51:41, not 99:99\nthanks", {
            likeCount: 12,
            authorChannelUrl: "https://www.youtube.com/@first",
            replies: [comment("r1", "yes, 0:05!"), comment("r2", "agreed")],
            replyCount: 5,
          }),
          comment("c2", "No times here"),
        ],
        nextPageToken: "next",
        disabled: false,
      },
      { items: [comment("c3", "Last page")], nextPageToken: null, disabled: false },
    ]);
    const watch = await openWatch(page, catalogueApi, `/watch/${id}`);
    await watch.ready();
    await page.getByRole("button", { name: "Show YouTube comments (5)" }).click();
    const section = page.locator("section").filter({ has: page.getByRole("heading", { name: "YouTube comments" }) });
    await expect(section.locator("article")).toHaveCount(4);
    await expect(section.locator("article p")).toHaveText(["Best part at 1:40 and 51:41, not 99:99\nthanks", "yes, 0:05!", "agreed", "No times here"]);
    // 51:41 is a second past the video's 3100 s, 99:99 is no time at all.
    await expect(section.locator("article p button")).toHaveText(["1:40", "0:05"]);
    await expect(section.getByRole("button", { name: "More replies on YouTube: 3" })).toBeVisible();
    await expect(section.getByLabel("12 likes")).toHaveText("12");

    await section.getByRole("button", { name: "Show more" }).click();
    await expect(section.locator("article")).toHaveCount(5);
    await expect(section.getByRole("button", { name: "Show more" })).toHaveCount(0);
    await expect(section.getByText("Comments are shown from YouTube as they are.", { exact: false })).toBeVisible();

    await section.getByRole("button", { name: "1:40" }).click();
    await watch.waitForStandIn((snapshot) => snapshot.state === 1 && snapshot.time >= 100 && snapshot.time < 110, "playing from 100 s");
    expect(await watch.commands()).toEqual([
      { target: "vm-player", cmd: "seek", time: 100 },
      { target: "vm-player", cmd: "play" },
    ]);
  });

  test("whose next page names itself as the next end there", async ({ page, catalogueApi }) => {
    const id = await fixtureVideo(catalogueApi, WITH_CHAPTERS);
    catalogueApi.data.comments.set(id, [
      { items: [comment("c1", "First page")], nextPageToken: "again", disabled: false },
      { items: [comment("c2", "Second page")], nextPageToken: "again", disabled: false },
    ]);
    await openWatch(page, catalogueApi, `/watch/${id}`);
    await page.getByRole("button", { name: "Show YouTube comments (5)" }).click();
    const section = page.locator("section").filter({ has: page.getByRole("heading", { name: "YouTube comments" }) });
    await section.getByRole("button", { name: "Show more" }).click();
    await expect(section.locator("article p")).toHaveText(["First page", "Second page"]);
    // Asking with "again" once more would bring the same page back, and again.
    await expect(section.getByRole("button", { name: "Show more" })).toHaveCount(0);
  });

  test("met again on a later page are shown once", async ({ page, catalogueApi }) => {
    const id = await fixtureVideo(catalogueApi, WITH_CHAPTERS);
    // New comments came in while paging: the second page starts with the first page's last.
    catalogueApi.data.comments.set(id, [
      { items: [comment("c1", "One"), comment("c2", "Two")], nextPageToken: "p2", disabled: false },
      { items: [comment("c2", "Two"), comment("c3", "Three")], nextPageToken: null, disabled: false },
    ]);
    await openWatch(page, catalogueApi, `/watch/${id}`);
    await page.getByRole("button", { name: "Show YouTube comments (5)" }).click();
    const section = page.locator("section").filter({ has: page.getByRole("heading", { name: "YouTube comments" }) });
    await expect(section.locator("article p")).toHaveText(["One", "Two"]);
    await section.getByRole("button", { name: "Show more" }).click();
    await expect(section.getByRole("button", { name: "Show more" })).toHaveCount(0);
    await expect(section.locator("article p")).toHaveText(["One", "Two", "Three"]);
  });

  test("leave out records that cannot be read, and say when comments are off or failed", async ({ page, catalogueApi }) => {
    const id = await fixtureVideo(catalogueApi, WITH_CHAPTERS);
    const broken = { id: "bad", authorName: 5, text: "no author" };
    const withBrokenReply = { ...comment("c2", "good, with a broken reply"), replies: [{ id: "r-bad" }, comment("r-good", "good reply")] };
    catalogueApi.fault({
      path: `/v1/videos/${id}/comments`,
      fault: { kind: "json", body: { items: [comment("c1", "good one"), broken, null, withBrokenReply], nextPageToken: "", disabled: false } },
    });
    await openWatch(page, catalogueApi, `/watch/${id}`);
    await page.getByRole("button", { name: "Show YouTube comments (5)" }).click();
    const section = page.locator("section").filter({ has: page.getByRole("heading", { name: "YouTube comments" }) });
    await expect(section.locator("article p")).toHaveText(["good one", "good, with a broken reply", "good reply"]);
    await expect(section.getByRole("button", { name: "Show more" })).toHaveCount(0);

    // Video 3 has its comments turned off.
    const off = await fixtureVideo(catalogueApi, 3);
    await page.evaluate((route) => (location.hash = route), `/watch/${off}`);
    await page.getByRole("button", { name: /^Show YouTube comments/ }).click();
    await expect(page.getByText("The author turned off comments for this video.")).toBeVisible();
  });

  test("that fail to load offer a retry, and the rest of the page stays", async ({ page, catalogueApi }) => {
    const id = await fixtureVideo(catalogueApi, WITH_CHAPTERS);
    catalogueApi.fault({ path: `/v1/videos/${id}/comments`, fault: { kind: "error", status: 500 }, times: 3 });
    await page.clock.install();
    const watch = await openWatch(page, catalogueApi, `/watch/${id}`);
    await watch.ready();
    await page.getByRole("button", { name: "Show YouTube comments (5)" }).click();
    // The cache's two retries, 1 s and 2 s apart, without waiting for them.
    await expect.poll(async () => {
      await page.clock.runFor(1000);
      return page.getByText("Couldn't load the comments.").count();
    }).toBe(1);
    await expect(page.getByRole("heading", { name: "Chapters 3" })).toBeVisible();
    await page.getByRole("button", { name: "Try again" }).click();
    await expect(page.getByText("Couldn't load the comments.")).toHaveCount(0);
    await expect(page.getByText("No comments yet.")).toBeVisible();
  });
});
