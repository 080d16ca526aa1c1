// The live page against the fixture catalogue API: vid-001 and vid-020 are
// live (in the Ukrainian and undetected languages), vid-002 and vid-003
// scheduled.
import type { Page } from "@playwright/test";
import type { Video } from "../../web/catalogue/records";
import type { Fault } from "../fixtures/catalogue-server.mjs";
import { expect, openApp, test, videoRequests } from "./catalogueHarness";

const HOUR_MS = 3_600_000;

const section = (page: Page, name: string) => page.getByRole("region", { name });
const cardLinks = (page: Page, name: string) =>
  section(page, name)
    .locator("article")
    .evaluateAll((articles) => articles.map((article) => article.querySelector("a")!.getAttribute("href")));

function scheduled(id: string, hoursFromNow: number | null, publishedHoursAgo: number): Video {
  const now = Date.now();
  return {
    id,
    youtubeId: `${id.padEnd(11, "x")}`.slice(0, 11),
    title: `Stream ${id}`,
    channelId: "ch-1",
    channelTitle: "Слово життя",
    publishedAt: new Date(now - publishedHoursAgo * HOUR_MS).toISOString(),
    durationSeconds: null,
    language: "uk",
    categorySlugs: ["sermons"],
    thumbnailUrl: null,
    liveStatus: "upcoming",
    ...(hoursFromNow === null ? {} : { scheduledStartAt: new Date(now + hoursFromNow * HOUR_MS).toISOString() }),
    embeddable: true,
  };
}

test.describe("live page", () => {
  test("shows the TV channel and the live streams, then the scheduled ones soonest first, and asks for both every minute", async ({ page, catalogueApi }) => {
    // Answered out of order; the one without a start sorts by its publication, an hour ago.
    const upcoming = [scheduled("up-late", 26, 30), scheduled("up-unset", null, 1), scheduled("up-soon", 2, 40)];
    catalogueApi.fault({ path: "/v1/videos", query: { live: "upcoming" }, fault: { kind: "json", body: { items: upcoming, nextCursor: null } } });
    await page.clock.install();
    await openApp(page, catalogueApi, "/live", { settings: { uiLanguage: "en", contentLanguages: ["uk"] } });

    await expect(page.getByRole("heading", { name: "Live streams", level: 1 })).toBeVisible();
    await expect.poll(() => cardLinks(page, "Live now")).toEqual(["#/live/tv/live-tv", "#/watch/vid-001", "#/watch/vid-020"]);
    await expect.poll(() => cardLinks(page, "Scheduled")).toEqual(["#/watch/up-unset", "#/watch/up-soon", "#/watch/up-late"]);
    const tv = section(page, "Live now").locator("article").first();
    await expect(tv.getByRole("link", { name: "Hope Channel Ukraine" })).toBeVisible();
    await expect(tv).toContainText("Live");
    await expect(tv).toContainText("UKR");
    await expect(tv).toContainText("Live broadcast · 24/7");

    const asked = [
      "/v1/videos?languages=uk%2Cund&live=live&limit=36",
      "/v1/videos?languages=uk%2Cund&live=upcoming&limit=100",
    ];
    expect(videoRequests(catalogueApi).sort()).toEqual(asked);
    await page.clock.runFor(60_000);
    await expect.poll(() => videoRequests(catalogueApi).sort()).toEqual([asked[0], asked[0], asked[1], asked[1]]);
  });

  const lists: Array<[string, Fault]> = [
    ["empty", { kind: "json", body: { items: [], nextCursor: null } }],
    ["failing", { kind: "error", status: 500 }],
  ];
  for (const [what, fault] of lists) {
    test(`with both lists ${what}: only the TV channel for Ukrainian, the empty state without it`, async ({ page, catalogueApi }) => {
      catalogueApi.fault({ path: "/v1/videos", fault });
      await page.clock.install();
      await openApp(page, catalogueApi, "/live", { settings: { uiLanguage: "en", contentLanguages: ["uk", "en"] } });
      // Past the retries of a failing list.
      await page.clock.runFor(5_000);
      await expect.poll(() => cardLinks(page, "Live now")).toEqual(["#/live/tv/live-tv"]);
      await expect(section(page, "Scheduled")).toHaveCount(0);
      await expect(page.getByText("No live streams right now")).toHaveCount(0);

      await page.getByRole("button", { name: "Video languages" }).click();
      await page.getByRole("menuitemcheckbox", { name: "Ukrainian" }).click();
      await page.keyboard.press("Escape");
      await page.clock.runFor(5_000);
      await expect(page.getByRole("heading", { name: "No live streams right now" })).toBeVisible();
      await expect(page.getByText("When a connected channel goes live, the stream will appear here.")).toBeVisible();
      await expect(section(page, "Live now")).toHaveCount(0);
    });
  }
});
