// The browsing pages of the whole application against a fixture catalogue
// API on loopback (60 videos, newest first; vid-002 and vid-003 scheduled).
import type { Page } from "@playwright/test";
import { afterTwoFrames, expect, openApp, pollPastRetries, test, videoRequests } from "./catalogueHarness";

const UK_ONLY = { uiLanguage: "en", contentLanguages: ["uk"] };
const ALL_LANGUAGES = { uiLanguage: "en", contentLanguages: ["uk", "ru", "en"] };

const cards = (page: Page) => page.locator("main article");
const cardIds = (page: Page) =>
  cards(page).evaluateAll((articles) => articles.map((article) => article.querySelector("a")!.getAttribute("href")!.replace("#/watch/", "")));
const shelfTitles = (page: Page) => page.locator("main section h2").allTextContents();

test.describe("home page", () => {
  test("asks for each shelf exactly once, in the content languages with und", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/", { settings: UK_ONLY });
    await expect(page.getByRole("heading", { name: "New videos", level: 2 })).toBeVisible();
    await expect(page.getByRole("heading", { name: "Random find" })).toBeVisible();
    expect(videoRequests(catalogueApi).sort()).toEqual(
      [
        "/v1/videos?languages=uk%2Cund&upcoming=0&type=video&limit=14",
        "/v1/videos?languages=uk%2Cund&category=sermons&upcoming=0&type=video&limit=14",
        "/v1/videos?languages=uk%2Cund&category=sabbath-school&upcoming=0&type=video&limit=14",
        "/v1/videos?languages=uk%2Cund&category=interviews&upcoming=0&type=video&limit=14",
        "/v1/videos?languages=uk%2Cund&category=bible-study&upcoming=0&type=video&limit=14",
        "/v1/videos?languages=uk%2Cund&type=upcoming&limit=14",
        "/v1/videos?languages=uk%2Cund&upcoming=0&type=shorts&limit=14",
      ].sort(),
    );
    const urls = catalogueApi.requests.map((request) => request.url);
    expect(urls).toContain("/v1/videos/random?languages=uk%2Cund&upcoming=0&type=video");
    expect(urls).toContain("/v1/collections?home=1");
    // No favourites: no favourites shelf and no request for one.
    expect(urls.some((url) => url.includes("channels="))).toBe(false);
  });

  test("shows continue watching, the home collections, then the shelves in order, the favourites by the 50 newest", async ({ page, catalogueApi }) => {
    const unknown = Array.from({ length: 54 }, (_, n) => ({ id: `gone-${n}`, at: 100 + n }));
    const favoriteChannels = [{ id: "ch-1", at: 1000 }, { id: "ch-2", at: 999 }, ...unknown.reverse()];
    await openApp(page, catalogueApi, "/", {
      settings: ALL_LANGUAGES,
      library: { favoriteChannels, progress: [{ id: "vid-010", time: 100, duration: 1000, at: 5 }] },
    });
    await expect(page.getByRole("heading", { name: "Continue watching" })).toBeVisible();
    await expect(page.getByRole("heading", { name: "Random find" })).toBeVisible();
    expect(await shelfTitles(page)).toEqual([
      "Continue watching",
      "For youth",
      "Best sermons",
      "New videos",
      "From your favourite channels",
      "New sermons",
      "Bible studies",
      "Scheduled",
      "Short videos",
      "Random find",
    ]);
    const favorites = videoRequests(catalogueApi).find((url) => url.includes("channels="))!;
    const named = new URLSearchParams(favorites.split("?")[1]).get("channels")!.split(",");
    expect(named).toHaveLength(50);
    expect(named.slice(0, 3)).toEqual(["ch-1", "ch-2", "gone-53"]);
    // The scheduled shelf runs soonest first.
    const scheduled = page.getByRole("region", { name: "Scheduled" });
    await expect(scheduled.locator("article h3")).toHaveText([/^Віра/, /^Любов/]);
    // Show-all links lead to the full lists.
    await expect(page.getByRole("region", { name: "New videos" }).getByRole("link", { name: "Show all" })).toHaveAttribute("href", "#/new?period=720");
  });

  test("hides the short videos and the random find when the settings say so, still asking for the shorts", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/", { settings: { ...UK_ONLY, home: { showShorts: false, showRandomFind: false } } });
    await expect(page.getByRole("heading", { name: "New sermons" })).toBeVisible();
    expect(await shelfTitles(page)).not.toContain("Short videos");
    expect(await shelfTitles(page)).not.toContain("Random find");
    expect(videoRequests(catalogueApi)).toContain("/v1/videos?languages=uk%2Cund&upcoming=0&type=shorts&limit=14");
  });

  test("shows the load error when no shelf loads, without the server's words, and retries every shelf", async ({ page, catalogueApi }) => {
    catalogueApi.fault({ path: "/v1/videos", fault: { kind: "error", status: 503, code: "down", message: "Backend exploded" } });
    await page.clock.install();
    await openApp(page, catalogueApi, "/", { settings: UK_ONLY });
    await pollPastRetries(page, () => page.getByText("Couldn't load the data").isVisible()).toBe(true);
    await expect(page.locator("body")).not.toContainText("Backend exploded");
    // Each shelf was tried three times.
    expect(videoRequests(catalogueApi)).toHaveLength(7 * 3);
    catalogueApi.reset();
    await page.getByRole("button", { name: "Try again" }).click();
    await expect(page.getByRole("heading", { name: "New sermons" })).toBeVisible();
    expect(videoRequests(catalogueApi)).toHaveLength(7);
  });
});

test.describe("card menu", () => {
  test("a removal from a card's menu shows the undo toast and Ctrl+Z undoes it after the toast has gone", async ({ page, catalogueApi }) => {
    await page.clock.install();
    await openApp(page, catalogueApi, "/", { settings: UK_ONLY, library: { saved: [{ id: "vid-001", at: 5 }] } });
    const saved = () => page.evaluate(() => JSON.parse(localStorage.getItem("vm.library.v1")!).saved as unknown[]);
    const card = page.getByRole("region", { name: "New videos" }).locator("article").first();
    await card.hover();
    await card.getByRole("button", { name: "More actions" }).click();
    await page.getByRole("menuitem", { name: "Remove from saved" }).click();
    await expect.poll(saved).toEqual([]);
    const toast = page.getByRole("status").filter({ hasText: "Removed from saved" });
    await expect(toast).toBeVisible();
    await page.clock.runFor(8000);
    await expect(toast).toBeHidden();
    await page.keyboard.press("Control+z");
    await expect.poll(saved).toEqual([{ id: "vid-001", at: 5 }]);
    // The reopened menu shows the video saved again.
    await card.getByRole("button", { name: "More actions" }).click();
    await expect(page.getByRole("menuitem").first()).toHaveText("Remove from saved");
  });
});

test.describe("filters", () => {
  test("every control of the new-videos page reaches the request, and reset clears them", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/new", { settings: ALL_LANGUAGES, items: { "vm.new.showUpcoming": "0" } });
    await expect(cards(page).first()).toBeVisible();
    const last = () => videoRequests(catalogueApi).at(-1);
    const base = "withinHours=24&upcoming=0";
    expect(last()).toBe(`/v1/videos?languages=uk%2Cru%2Cen%2Cund&${base}&sort=newest&limit=36`);

    await page.getByRole("combobox", { name: "Language" }).selectOption({ label: "Russian" });
    await expect.poll(last).toBe(`/v1/videos?languages=ru&${base}&sort=newest&limit=36`);
    await page.getByRole("combobox", { name: "Category" }).selectOption({ label: "Youth" });
    await expect.poll(last).toBe(`/v1/videos?languages=ru&category=youth&${base}&sort=newest&limit=36`);
    await page.getByRole("combobox", { name: "Channel" }).selectOption({ label: "Истина" });
    await expect.poll(last).toBe(`/v1/videos?languages=ru&category=youth&channel=ch-3&${base}&sort=newest&limit=36`);
    await page.getByRole("combobox", { name: "Duration" }).selectOption({ label: "Over 40 min" });
    await expect.poll(last).toBe(`/v1/videos?languages=ru&category=youth&channel=ch-3&withinHours=24&duration=long&upcoming=0&sort=newest&limit=36`);
    await page.getByRole("button", { name: "Type" }).click();
    await page.getByRole("menuitemcheckbox", { name: "Videos", exact: true }).click();
    await page.getByRole("menuitemcheckbox", { name: "Broadcasts" }).click();
    await expect.poll(last).toBe(
      `/v1/videos?languages=ru&category=youth&channel=ch-3&withinHours=24&duration=long&upcoming=0&types=video%2Cbroadcast&sort=newest&limit=36`,
    );
    // The scheduled type is not offered here.
    await expect(page.getByRole("menuitemcheckbox")).toHaveText(["Videos", "Short videos", "Broadcasts"]);
    await page.keyboard.press("Escape");

    await page.getByRole("button", { name: "Reset" }).click();
    await expect(page.getByRole("button", { name: "Reset" })).toBeHidden();
    for (const name of ["Language", "Category", "Channel", "Duration"]) {
      await expect(page.getByRole("combobox", { name })).toHaveValue("");
    }
    await expect(page.getByRole("button", { name: "Type" })).toHaveText("Type");
    expect(await cardIds(page)).toEqual(["vid-001", "vid-004", "vid-005"]);
  });

  test("the period tab and the category page's period reach the request", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/new?period=168", { settings: UK_ONLY, items: { "vm.new.showUpcoming": "0" } });
    await expect(page.getByRole("tab", { name: "7 days" })).toHaveAttribute("aria-selected", "true");
    await expect.poll(() => videoRequests(catalogueApi).at(-1)).toContain("withinHours=168");
    await page.getByRole("tab", { name: "30 days" }).click();
    await expect.poll(() => videoRequests(catalogueApi).at(-1)).toContain("withinHours=720");
    // The tab changes the period, not the address.
    expect(page.url()).toContain("#/new?period=168");

    await page.goto(page.url().replace(/#.*/, "#/categories/sermons"));
    await page.getByRole("combobox", { name: "Publication period" }).selectOption({ label: "Past year" });
    // The scheduled block ignores the period: only the main feed asks again.
    await expect.poll(() => videoRequests(catalogueApi).at(-1)).toBe(
      "/v1/videos?languages=uk%2Cund&category=sermons&withinHours=8760&upcoming=0&limit=36",
    );
  });

  test("scheduled videos come first on a category page until the switch, shared with other pages, is turned off", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/categories/bible-study", { settings: ALL_LANGUAGES });
    await expect(page.getByRole("heading", { name: "Bible studies", level: 1 })).toBeVisible();
    await expect(cards(page).first().locator("h3")).toHaveText("Віра: Біблійні дослідження 2");
    expect(videoRequests(catalogueApi).sort()).toEqual([
      "/v1/videos?languages=uk%2Cru%2Cen%2Cund&category=bible-study&type=upcoming&limit=48",
      "/v1/videos?languages=uk%2Cru%2Cen%2Cund&category=bible-study&upcoming=0&limit=36",
    ]);
    await page.getByRole("switch", { name: "Scheduled" }).click();
    // The rest of the feed is the same list without scheduled videos: no new request.
    await expect(cards(page).first().locator("h3")).not.toHaveText("Віра: Біблійні дослідження 2");
    expect(videoRequests(catalogueApi)).toHaveLength(2);
    expect(await page.evaluate(() => localStorage.getItem("vm.feed.showUpcoming"))).toBe("0");
    // The topic and speaker pages share the switch; the new-videos page does not.
    await page.goto(page.url().replace(/#.*/, "#/new"));
    await expect(page.getByRole("switch", { name: "Scheduled" })).toHaveAttribute("aria-checked", "true");
  });

  test("searches as you type: one letter asks for nothing, two letters after a pause", async ({ page, catalogueApi }) => {
    await page.clock.install();
    await openApp(page, catalogueApi, "/categories/sermons", { settings: UK_ONLY, items: { "vm.feed.showUpcoming": "0" } });
    await expect(cards(page).first()).toBeVisible();
    const box = page.getByRole("textbox", { name: "Search this category" });
    await box.pressSequentially("h");
    // Well past the pause: one letter still asks for nothing.
    await page.clock.runFor(2000);
    await box.pressSequentially("o");
    await page.clock.runFor(2000);
    await expect.poll(() => videoRequests(catalogueApi).filter((url) => url.includes("q="))).toEqual([
      "/v1/videos?languages=uk%2Cund&category=sermons&q=ho&upcoming=0&sort=relevance&limit=36",
    ]);
    await box.fill("no such words");
    await expect(page.getByText("Nothing found here")).toBeVisible();
    // Escape clears the box and the search ends.
    await box.press("Escape");
    await expect(box).toHaveValue("");
    await expect(cards(page).first()).toBeVisible();
  });
});

test.describe("feeds", () => {
  const NEW_30_DAYS = "/new?period=720";
  const storage = { settings: ALL_LANGUAGES, items: { "vm.new.showUpcoming": "0" } };
  const scrollToEnd = (page: Page) => page.locator("#app-scroller").evaluate((scroller) => scroller.scrollTo(0, scroller.scrollHeight));

  test("load the next page from the cursor when scrolled to the bottom", async ({ page, catalogueApi }) => {
    const firstPage = page.waitForResponse((response) => response.url().includes("/v1/videos?"));
    await openApp(page, catalogueApi, NEW_30_DAYS, storage);
    const { nextCursor } = (await (await firstPage).json()) as { nextCursor: string };
    await expect(cards(page)).toHaveCount(36);
    // The first page fills more than the window and 900 px below it: once
    // the feed has checked, it has asked for nothing more.
    await afterTwoFrames(page);
    await expect(page.getByRole("button", { name: "Show more" })).toBeEnabled();
    await expect(cards(page)).toHaveCount(36);
    expect(videoRequests(catalogueApi)).toHaveLength(1);
    await scrollToEnd(page);
    await expect(cards(page)).toHaveCount(58);
    expect(videoRequests(catalogueApi)[1]).toBe(
      `/v1/videos?languages=uk%2Cru%2Cen%2Cund&withinHours=720&upcoming=0&sort=newest&cursor=${encodeURIComponent(nextCursor)}&limit=36`,
    );
    await expect(page.getByRole("button", { name: "Show more" })).toBeHidden();
  });

  test("keep what they loaded while a next page fails, and try again at once near the end", async ({ page, catalogueApi }) => {
    await page.clock.install();
    await openApp(page, catalogueApi, NEW_30_DAYS, storage);
    await expect(cards(page)).toHaveCount(36);
    catalogueApi.fault({ path: "/v1/videos", fault: { kind: "drop" } });
    await scrollToEnd(page);
    // One attempt with its two retries, then the next attempt starts by itself.
    await pollPastRetries(page, () => videoRequests(catalogueApi).length).toBeGreaterThanOrEqual(1 + 4);
    await expect(cards(page)).toHaveCount(36);
    catalogueApi.reset();
    await pollPastRetries(page, () => cards(page).count()).toBe(58);
  });
});

test.describe("random page", () => {
  test("leaves out its last picks, then the watched videos when only unwatched are wanted", async ({ page, catalogueApi }) => {
    const history = [{ id: "vid-001", at: 2 }, { id: "vid-004", at: 1 }];
    await openApp(page, catalogueApi, "/random", { settings: { ...ALL_LANGUAGES, unwatchedOnly: true }, library: { history } });
    const randomUrls = () => catalogueApi.requests.filter((request) => request.path === "/v1/videos/random").map((request) => request.url);
    await expect(page.getByRole("switch", { name: "Unwatched only" })).toHaveAttribute("aria-checked", "true");
    await page.getByRole("button", { name: "Random video" }).click();
    await expect(page.getByRole("link", { name: "Watch" })).toHaveAttribute("href", "#/watch/vid-005");
    await page.getByRole("button", { name: "Another video" }).click();
    await expect(page.getByRole("link", { name: "Watch" })).toHaveAttribute("href", "#/watch/vid-006");
    await page.getByRole("switch", { name: "Unwatched only" }).click();
    await page.getByRole("button", { name: "Another video" }).click();
    await expect(page.getByRole("link", { name: "Watch" })).toHaveAttribute("href", "#/watch/vid-001");
    const base = "/v1/videos/random?languages=uk%2Cru%2Cen%2Cund&upcoming=0";
    expect(randomUrls()).toEqual([
      `${base}&exclude=vid-001%2Cvid-004`,
      `${base}&exclude=vid-005%2Cvid-001%2Cvid-004`,
      `${base}&exclude=vid-006%2Cvid-005`,
    ]);
  });

  test("says when nothing matches and when the catalogue fails, and the button tries again", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/random", { settings: ALL_LANGUAGES });
    await page.getByRole("combobox", { name: "Publication period" }).selectOption({ label: "Past week" });
    await page.getByRole("combobox", { name: "Duration" }).selectOption({ label: "Over 40 min" });
    await page.getByRole("combobox", { name: "Channel" }).selectOption({ label: "Истина" });
    await page.getByRole("combobox", { name: "Category" }).selectOption({ label: "Short videos" });
    await page.getByRole("button", { name: "Random video" }).click();
    await expect(page.getByText("No videos match these conditions")).toBeVisible();
    await page.getByRole("button", { name: "Reset" }).click();
    catalogueApi.fault({ path: "/v1/videos/random", fault: { kind: "error", status: 500 }, times: 1 });
    await page.getByRole("button", { name: "Random video" }).click();
    await expect(page.getByText("Couldn't load the data")).toBeVisible();
    await expect(page.getByRole("button", { name: "Try again" })).toHaveCount(0);
    await page.getByRole("button", { name: "Random video" }).click();
    await expect(page.getByRole("link", { name: "Watch" })).toBeVisible();
  });
});

test.describe("search page", () => {
  test("lists the matching topics and channels before the videos, and sorts the videos", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/search?q=hope", { settings: ALL_LANGUAGES });
    await expect(page.getByRole("heading", { name: "Results for “hope”", level: 1 })).toBeVisible();
    await expect(page.getByRole("region", { name: "Topics" }).getByRole("link")).toHaveText(["Hope"]);
    await expect(page.getByRole("region", { name: "Channels" }).getByRole("link")).toHaveText([/Hope Channel/]);
    await expect(page.getByRole("heading", { name: "Videos", level: 2 })).toBeVisible();
    await expect(cards(page).first()).toBeVisible();
    expect(videoRequests(catalogueApi).at(-1)).toBe("/v1/videos?languages=uk%2Cru%2Cen%2Cund&q=hope&sort=relevance&limit=36");
    await page.getByRole("button", { name: "Sort: By relevance" }).click();
    await page.getByRole("menuitemcheckbox", { name: "Oldest first" }).click();
    await expect.poll(() => videoRequests(catalogueApi).at(-1)).toBe("/v1/videos?languages=uk%2Cru%2Cen%2Cund&q=hope&sort=oldest&limit=36");
  });

  test("shows the videos without a heading when only videos match", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/search?q=%D0%BB%D1%8E%D0%B1%D0%BE%D0%B2", { settings: ALL_LANGUAGES });
    await expect(cards(page).first()).toBeVisible();
    await expect(page.getByRole("region", { name: "Videos" })).toBeVisible();
    await expect(page.getByRole("heading", { name: "Videos" })).toHaveCount(0);
  });
});

test.describe("collection and not-found pages", () => {
  test("a collection searches its own videos and hides the watched ones", async ({ page, catalogueApi }) => {
    const sermons = catalogueApi.data.videos.filter((video) => video.categorySlugs.includes("sermons"));
    await openApp(page, catalogueApi, "/collections/best-sermons", {
      settings: ALL_LANGUAGES,
      library: { history: [{ id: sermons[0]!.id, at: 1 }] },
    });
    await expect(page.getByRole("heading", { name: "Best sermons", level: 1 })).toBeVisible();
    await expect(page.getByText("Добірка редакції.")).toBeVisible();
    await expect(cards(page)).toHaveCount(sermons.length);
    await page.getByRole("textbox", { name: "Search this collection" }).fill(`  ${sermons[1]!.channelTitle.toUpperCase()}   ${sermons[1]!.title.split(" ").at(-1)} `);
    await expect(cards(page)).toHaveCount(1);
    await page.getByRole("textbox", { name: "Search this collection" }).fill("");
    await page.getByRole("switch", { name: "Unwatched" }).click();
    await expect(cards(page)).toHaveCount(sermons.length - 1);
  });

  test.describe("not found", () => {
    const cases = [
      { name: "an unknown path", route: "/no/such/page", title: "Page not found" },
      { name: "an unknown category, once the list has loaded", route: "/categories/no-such", title: "Page not found" },
      { name: "an unknown collection", route: "/collections/no-such", title: "Page not found" },
    ];
    for (const { name, route, title } of cases) {
      test(name, async ({ page, catalogueApi }) => {
        await openApp(page, catalogueApi, route, { settings: UK_ONLY });
        await expect(page.getByRole("heading", { name: title })).toBeVisible();
        await expect(page.getByText("The item may have been removed, or the link is wrong.")).toBeVisible();
      });
    }

    test("leads home", async ({ page, catalogueApi }) => {
      await openApp(page, catalogueApi, "/no/such/page", { settings: UK_ONLY });
      await page.getByRole("link", { name: "Go to Home" }).click();
      await expect(page.getByRole("heading", { name: "Home", level: 1 })).toBeVisible();
    });
  });
});
