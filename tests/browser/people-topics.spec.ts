// The speaker and topic pages of the whole application against a fixture
// catalogue API on loopback; the speaker lists are the tests' own answers.
import type { Page } from "@playwright/test";
import type { Tag } from "../../web/catalogue/records";
import { expect, openApp, test, videoRequests } from "./catalogueHarness";

const UK_ONLY = { uiLanguage: "en", contentLanguages: ["uk"] };
const NO_SCHEDULED = { "vm.feed.showUpcoming": "0" };
const route = (page: Page) => page.evaluate(() => location.hash.slice(1));
const apiUrls = (api: { requests: readonly { url: string }[] }) => api.requests.map((request) => request.url);

const person = (slug: string, title: string, videos: number, categories: Tag["categories"], extra: Partial<Tag> = {}): Tag => ({
  slug,
  title,
  kind: "person",
  videos,
  categories,
  ...extra,
});

const SPEAKERS: Tag[] = [
  person("ivan", "Іван Петренко", 40, [{ slug: "sermons", videos: 30 }, { slug: "qa", videos: 1 }]),
  person("olena", "Олена Коваль", 100, [{ slug: "interviews", videos: 8, hosted: 5 }, { slug: "youth", videos: 4 }]),
  person("pastor", "ПАСТОР Андрій", 120, [{ slug: "qa", videos: 2 }]),
  person("maria", "Марія", 5, [{ slug: "muzyka", videos: 5 }], { byLanguage: [{ language: "en", videos: 5 }] }),
];

const sectionTitles = (page: Page) => page.locator("main section h2").evaluateAll((headings) => headings.map((heading) => heading.firstChild!.textContent));
const tileLinks = (page: Page) =>
  page.locator("main section a").evaluateAll((links) => links.map((link) => [link.getAttribute("href"), link.querySelector("[title]")!.textContent]));

test.describe("speaker list", () => {
  test("groups the speakers of the content languages into their rubrics, by their shown names", async ({ page, catalogueApi }) => {
    catalogueApi.fault({ path: "/v1/tags", fault: { kind: "json", body: { items: SPEAKERS } } });
    await openApp(page, catalogueApi, "/people", { settings: UK_ONLY });
    await expect(page.getByRole("heading", { name: "Speakers", level: 1 })).toBeVisible();
    await expect(page.locator("main section")).toHaveCount(5);
    await expect(page.locator("main section a")).toHaveCount(5);
    expect(await sectionTitles(page)).toEqual(["Sermons", "Questions and answers", "Interviews", "Hosts", "Other"]);
    expect(await tileLinks(page)).toEqual([
      // The English interface shows the titles transliterated.
      ["#/people/ivan?group=sermons", "Petrenko Ivan"],
      ["#/people/ivan?group=qa", "Petrenko Ivan"],
      ["#/people/olena?group=interviews", "Koval Olena"],
      ["#/people/olena?group=hosts", "Koval Olena"],
      ["#/people/pastor", "PASTOR Andrii"],
    ]);
    await expect(page.getByRole("region", { name: /^Hosts/ })).toContainText("5 videos");
    await expect(page.getByRole("region", { name: /^Other/ })).toContainText("120 videos");
    await expect(page.getByRole("tablist", { name: "Series" }).getByRole("tab")).toHaveText([
      "All3",
      "Sermons1",
      "Questions and answers1",
      "Interviews1",
      "Hosts1",
      "Other1",
    ]);
    await expect(page.getByRole("textbox", { name: "Find a speaker" })).toHaveCount(0);
    expect(apiUrls(catalogueApi)).toEqual(["/v1/tags?kind=person"]);
  });

  test("keeps the group in the address by replacing it, and the sort in local storage", async ({ page, catalogueApi }) => {
    catalogueApi.fault({ path: "/v1/tags", fault: { kind: "json", body: { items: SPEAKERS } } });
    await openApp(page, catalogueApi, "/people?x=1", { settings: UK_ONLY, items: { "vm.people.sort": '"sideways"' } });
    await expect(page.getByRole("radio", { name: "A–Z" })).toHaveAttribute("aria-checked", "true");
    const length = await page.evaluate(() => history.length);
    await page.getByRole("tab", { name: /Hosts/ }).click();
    expect(await route(page)).toBe("/people?x=1&g=hosts");
    await expect.poll(() => sectionTitles(page)).toEqual(["Hosts"]);
    await page.getByRole("tab", { name: /All/ }).click();
    expect(await route(page)).toBe("/people?x=1");
    expect(await page.evaluate(() => history.length)).toBe(length);

    await page.getByRole("radio", { name: "By number of videos" }).click();
    expect(await page.evaluate(() => localStorage.getItem("vm.people.sort"))).toBe('"videos"');
    await page.reload();
    await expect(page.getByRole("radio", { name: "By number of videos" })).toHaveAttribute("aria-checked", "true");
  });

  test("filters by title from 13 speakers on; a group emptied by the filter falls back to all", async ({ page, catalogueApi }) => {
    const many = [...SPEAKERS, ...Array.from({ length: 9 }, (_, n) => person(`p-${n}`, `Петро ${n}`, 3, [{ slug: "sermons", videos: 3 }]))];
    catalogueApi.fault({ path: "/v1/tags", fault: { kind: "json", body: { items: many } } });
    await openApp(page, catalogueApi, "/people?g=hosts", { settings: UK_ONLY });
    await expect.poll(() => sectionTitles(page)).toEqual(["Hosts"]);
    const filter = page.getByRole("textbox", { name: "Find a speaker" });
    // The filter matches the title, not the shown name.
    await filter.fill(" IVAN P");
    await expect.poll(() => sectionTitles(page)).toEqual(["Sermons", "Questions and answers"]);
    await filter.fill("нікого");
    await expect(page.getByText("No one with that name")).toBeVisible();
  });

  test("says when no speaker is tagged", async ({ page, catalogueApi }) => {
    catalogueApi.fault({ path: "/v1/tags", fault: { kind: "json", body: { items: [] } } });
    await openApp(page, catalogueApi, "/people", { settings: UK_ONLY });
    await expect(page.getByText("No speakers tagged yet")).toBeVisible();
  });
});

test.describe("speaker page", () => {
  test("starts on the rubric of the link and limits the feed to its categories and role; tabs change it in the page", async ({ page, catalogueApi }) => {
    catalogueApi.fault({ path: "/v1/tags", fault: { kind: "json", body: { items: SPEAKERS } } });
    await openApp(page, catalogueApi, "/people/olena?group=hosts", { settings: UK_ONLY, items: NO_SCHEDULED });
    await expect(page.getByRole("heading", { name: "Olena Koval", level: 1 })).toBeVisible();
    await expect(page.getByRole("tablist", { name: "Series" }).getByRole("tab")).toHaveText(["Interviews3", "Hosts5", "Youth4"]);
    await expect(page.getByRole("tab", { name: /Hosts/ })).toHaveAttribute("aria-selected", "true");
    const last = () => videoRequests(catalogueApi).at(-1);
    await expect.poll(last).toBe("/v1/videos?languages=uk%2Cund&category=interviews&tag=olena&tagRole=host&upcoming=0&limit=36");
    await page.getByRole("tab", { name: /Interviews/ }).click();
    await expect.poll(last).toBe("/v1/videos?languages=uk%2Cund&category=interviews&tag=olena&tagRole=guest&upcoming=0&limit=36");
    await page.getByRole("tab", { name: /Youth/ }).click();
    await expect.poll(last).toBe("/v1/videos?languages=uk%2Cund&category=youth&tag=olena&upcoming=0&limit=36");
    expect(await route(page)).toBe("/people/olena?group=hosts");
    // The filters reach the request.
    await page.getByRole("combobox", { name: "Duration" }).selectOption({ label: "Over 40 min" });
    await expect.poll(last).toBe("/v1/videos?languages=uk%2Cund&category=youth&tag=olena&duration=long&upcoming=0&limit=36");
    await expect(page.getByRole("combobox", { name: "Category" })).toHaveCount(0);
  });

  test("a speaker of one rubric shows no tabs but a limited feed; the music rubric asks for both its categories", async ({ page, catalogueApi }) => {
    catalogueApi.fault({ path: "/v1/tags", fault: { kind: "json", body: { items: SPEAKERS } } });
    // Maria speaks only English: missing from the list, but her page opens with all her counts.
    await openApp(page, catalogueApi, "/people/maria", { settings: UK_ONLY, items: NO_SCHEDULED });
    await expect(page.getByRole("heading", { name: "Mariia", level: 1 })).toBeVisible();
    await expect(page.getByRole("tablist")).toHaveCount(0);
    await expect.poll(() => videoRequests(catalogueApi).at(-1)).toBe(
      "/v1/videos?languages=uk%2Cund&category=muzyka%2Ckakraoke-fonohramy&tag=maria&upcoming=0&limit=36",
    );
  });

  test("follows and unfollows, and refuses a 31st follow with the reason", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/people/ivan-petrenko", { settings: UK_ONLY });
    const follow = page.getByRole("button", { name: "Follow" });
    await follow.click();
    await expect(page.getByRole("button", { name: "Following" })).toHaveAttribute("aria-pressed", "true");
    expect(await page.evaluate(() => JSON.parse(localStorage.getItem("vm.follows.v1")!))).toEqual([{ kind: "person", slug: "ivan-petrenko", title: "Ivan Petrenko" }]);
    await page.getByRole("button", { name: "Following" }).click();

    const thirty = Array.from({ length: 30 }, (_, n) => ({ kind: "topic", slug: `t-${n}`, title: `T ${n}` }));
    await page.evaluate((list) => localStorage.setItem("vm.follows.v1", JSON.stringify(list)), thirty);
    await page.reload();
    const full = page.getByRole("button", { name: "Follow" });
    await expect(full).toBeDisabled();
    await expect(full).toHaveAttribute("title", "You can follow up to 30 speakers and topics");
    expect(await page.evaluate(() => JSON.parse(localStorage.getItem("vm.follows.v1")!).length)).toBe(30);
  });

  test("an unknown slug shows the not-found state once the list has loaded", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/people/no-such%20one", { settings: UK_ONLY });
    await expect(page.getByRole("heading", { name: "Page not found" })).toBeVisible();
  });
});

test.describe("topics", () => {
  test("lists the topics with a search box and a stored sort, and a topic's page filters by category", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/topics", { settings: UK_ONLY, items: NO_SCHEDULED });
    await expect(page.getByRole("heading", { name: "Topics", level: 1 })).toBeVisible();
    const tiles = page.locator("main a[href^='#/topics/']");
    await expect(tiles).toHaveCount(3);
    // The Ukrainian collation puts Cyrillic titles before Latin ones.
    expect(await tiles.evaluateAll((links) => links.map((link) => link.getAttribute("href")))).toEqual(["#/topics/family-life", "#/topics/hope", "#/topics/prayer"]);
    await page.getByRole("radio", { name: "By number of videos" }).click();
    expect(await page.evaluate(() => localStorage.getItem("vm.topics.sort"))).toBe('"videos"');
    await page.getByRole("textbox", { name: "Find a topic" }).fill("ніщо");
    await expect(page.getByText("No such topic")).toBeVisible();
    await page.getByRole("textbox", { name: "Find a topic" }).fill("");

    await tiles.filter({ hasText: "Hope" }).click();
    await expect(page.getByRole("heading", { name: "Hope", level: 1 })).toBeVisible();
    const last = () => videoRequests(catalogueApi).at(-1);
    await expect.poll(last).toBe("/v1/videos?languages=uk%2Cund&tag=hope&upcoming=0&limit=36");
    await page.getByRole("combobox", { name: "Category" }).selectOption({ label: "Sermons" });
    await expect.poll(last).toBe("/v1/videos?languages=uk%2Cund&category=sermons&tag=hope&upcoming=0&limit=36");
    await page.getByRole("button", { name: "Follow" }).click();
    expect(await page.evaluate(() => JSON.parse(localStorage.getItem("vm.follows.v1")!))).toEqual([{ kind: "topic", slug: "hope", title: "Hope" }]);
  });
  test("a topic or a speaker without a video count is listed with 0 and sorted as 0", async ({ page, catalogueApi }) => {
    const tag = (kind: Tag["kind"], slug: string, title: string, videos?: number) => ({ slug, title, kind, ...(videos === undefined ? {} : { videos }) });
    catalogueApi.fault({ path: "/v1/tags", fault: { kind: "json", body: { items: [tag("topic", "faith", "Віра"), tag("topic", "prayer", "Молитва", 4)] } } });
    await openApp(page, catalogueApi, "/topics", { settings: UK_ONLY, items: { "vm.topics.sort": '"name"' } });
    const tiles = page.locator("main a[href^='#/topics/']");
    const order = () => tiles.evaluateAll((links) => links.map((link) => link.getAttribute("href")));
    await expect(tiles).toHaveCount(2);
    expect(await order()).toEqual(["#/topics/faith", "#/topics/prayer"]);
    await expect(tiles.first()).toContainText("0 videos");
    await page.getByRole("radio", { name: "By number of videos" }).click();
    await expect.poll(order).toEqual(["#/topics/prayer", "#/topics/faith"]);

    catalogueApi.fault({ path: "/v1/tags", fault: { kind: "json", body: { items: [tag("person", "ivan", "Іван Петренко")] } } });
    await page.evaluate(() => (location.hash = "#/people"));
    await expect(page.getByRole("region", { name: /^Other/ })).toContainText("0 videos");
  });
});
