// Catalogue answers with the right envelope but records that do not fit:
// the page shows what can be read and never goes blank.
import type { Page } from "@playwright/test";
import type { Video, VideoDetail } from "../../web/catalogue";
import { expect, openApp, pollPastRetries, test } from "./catalogueHarness";

const UK_ONLY = { uiLanguage: "en", contentLanguages: ["uk"] };

function listVideo({ tags: _tags, playlists: _playlists, ...video }: VideoDetail): Video {
  return video;
}

const cardTitles = (page: Page, shelf: string) => page.getByRole("region", { name: shelf }).locator("article h3");

test("the home page shows the records it can read and leaves out the others", async ({ page, catalogueApi }) => {
  const [first, second, third] = catalogueApi.data.videos.filter((video) => video.liveStatus === "none").map(listVideo);
  const broken: unknown[] = [
    { ...first, id: undefined },
    { ...first, id: "bad-title", title: { text: "Object title" } },
    { ...first, id: "bad-language", language: null },
    { ...first, id: "bad-channel", channelId: null },
    { ...first, id: "\ud800" },
    { ...first, id: "bad-status", liveStatus: "sometime" },
    null,
    7,
    "vid-001",
  ];
  // Wrong optional and nullable fields read as missing and unknown; the video stays.
  const mended = { ...second!, id: "mended", title: "Mended video", liveStatus: "upcoming", scheduledStartAt: 5, durationSeconds: "12:00", thumbnailUrl: {} };
  catalogueApi.fault({ path: "/v1/videos", fault: { kind: "json", body: { items: [first, ...broken, mended, third], nextCursor: null } } });
  const homeCollections = (await (await fetch(`${catalogueApi.origin}/v1/collections?home=1`)).json()) as { items: unknown[] };
  catalogueApi.fault({
    path: "/v1/collections",
    fault: { kind: "json", body: { items: [{ slug: "broken", title: { uk: "Зламана" } }, { title: "No slug" }, ...homeCollections.items] } },
  });

  await openApp(page, catalogueApi, "/", { settings: UK_ONLY });

  // Every video shelf gets the same answer here.
  await expect(cardTitles(page, "New videos")).toHaveText([first!.title, "Mended video", third!.title]);
  // The scheduled shelf sorts by start; the unreadable start counts as none.
  await expect(cardTitles(page, "Scheduled")).toHaveText([first!.title, "Mended video", third!.title]);
  const mendedCard = page.getByRole("region", { name: "New videos" }).locator("article").nth(1);
  await expect(mendedCard).toContainText("Scheduled");
  await expect(mendedCard.locator("img")).toHaveCount(0);
  // The readable home collections still have their shelves.
  await expect(page.getByRole("heading", { name: "For youth", level: 2 })).toBeVisible();
  await expect(page.getByRole("heading", { name: "Home", level: 1 })).toBeVisible();
});

test("a collection whose record cannot be read shows the load error, not the client's words", async ({ page, catalogueApi }) => {
  const videos = catalogueApi.data.videos.slice(0, 2).map(listVideo);
  catalogueApi.fault({ path: "/v1/collections/archive", fault: { kind: "json", body: { item: { slug: "archive", title: 42 }, items: videos } } });

  await page.clock.install();
  await openApp(page, catalogueApi, "/collections/archive", { settings: UK_ONLY });

  await pollPastRetries(page, () => page.getByText("Couldn't load the data").isVisible()).toBe(true);
  await expect(page.getByRole("button", { name: "Try again" })).toBeVisible();
  await expect(page.locator("main")).not.toContainText(videos[0]!.title);
  await expect(page.locator("body")).not.toContainText("Несподівана");
});
