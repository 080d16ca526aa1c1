// The live TV page in Chromium: the real hls.js playing a live stream from a
// loopback server that can stall, lag, end and fail in the ways the tests ask.
import type { Request } from "@playwright/test";
import { startHlsServer, type HlsFaults } from "../fixtures/hls-server.mjs";
import { recordKeys, texts } from "./shellPage";
import {
  everPlayed,
  expect,
  mediaState,
  openTv,
  playedOn,
  stalled,
  test,
  TV_TITLE,
  unavailableBox,
  video,
} from "./liveTv";

const HLS_CHUNK = /\/assets\/hls-[\w-]+\.js$/;

// Each test plays video in real time; a busy machine needs more than the default.
test.describe.configure({ timeout: 90_000 });

test.describe("the TV page", () => {
  test("plays the stream with hls.js, whose chunk loads only when the TV opens", async ({ page, stream }) => {
    const scripts: string[] = [];
    page.on("request", (request) => {
      if (request.resourceType() === "script") scripts.push(new URL(request.url()).pathname);
    });
    await openTv(page, stream, { route: "/live" });
    await page.getByRole("link", { name: TV_TITLE }).click();
    await playedOn(page);
    expect((await mediaState(page)).src).toMatch(/^blob:/);
    await expect(video(page)).toHaveAttribute("title", TV_TITLE);
    expect(scripts.filter((path) => HLS_CHUNK.test(path))).toHaveLength(1);
    await expect(page.getByRole("heading", { level: 1 })).toHaveText(TV_TITLE);
    await expect(page.getByText("Live broadcast · 24/7 · Ukrainian")).toBeVisible();
    // Before the TV opened, the live page had not asked for hls.js.
    expect(scripts.findIndex((path) => HLS_CHUNK.test(path))).toBeGreaterThan(scripts.findIndex((path) => path.includes("LiveTvPage")));
  });

  test("a slug that names no channel shows the not-found state and no player", async ({ page, stream }) => {
    await openTv(page, stream, { route: "/live/tv/no-such-channel" });
    await expect(page.getByRole("heading", { name: "Video not found" })).toBeVisible();
    await expect(page.getByText("It may have been removed from the catalogue.")).toBeVisible();
    await expect(video(page)).toHaveCount(0);
    expect(stream.requests).toEqual([]);
  });

  test("the title opens the channel's site", async ({ page, stream }) => {
    await openTv(page, stream, {
      beforeLoad: async (p) => {
        await p.addInitScript(() => {
          const opened: unknown[] = [];
          (window as unknown as { opened: unknown[] }).opened = opened;
          window.open = (...args: unknown[]) => (opened.push(args), null);
        });
      },
    });
    await page.getByRole("button", { name: TV_TITLE }).click();
    await expect.poll(() => page.evaluate(() => (window as unknown as { opened: unknown[] }).opened)).toEqual([["https://nadiya.tv/live/", "_blank", "noopener"]]);
  });
});

test.describe("the watchdog", () => {
  test("shows the unavailable box after more than 20 s without progress while playing", async ({ page, stream }) => {
    await openTv(page, stream);
    await playedOn(page);
    stream.set({ stall: true });
    await stalled(page);
    // The picture may still play out what it holds in real time, which the
    // page's clock does not run: it runs on in steps until the watchdog has
    // seen 20 s of them without progress.
    await expect
      .poll(async () => {
        await page.clock.runFor(2_000);
        return unavailableBox(page).isVisible();
      }, { timeout: 60_000 })
      .toBe(true);
    await expect(unavailableBox(page).getByText("Check your internet connection or try again later.")).toBeVisible();
    await expect(video(page)).toHaveCount(0);
  });

  // The same stream with date-times an hour ahead or unreadable plays on
  // (below): only the lag sets this one apart.
  test("shows the unavailable box once the picture plays more than 15 minutes behind real time", async ({ page, stream }) => {
    stream.set({ dateTime: "lag" });
    await openTv(page, stream);
    await expect(unavailableBox(page)).toBeVisible({ timeout: 15_000 });
  });

  test("shows the unavailable box when the stream ends", async ({ page, stream }) => {
    await openTv(page, stream);
    await playedOn(page);
    stream.set({ end: true });
    await expect(unavailableBox(page)).toBeVisible({ timeout: 15_000 });
  });

  test("does not count 20 s paused, and playing again resumes at the live edge", async ({ page }) => {
    // A long playlist: the paused position stays in it, so only the page moves it.
    const stream = await startHlsServer({ window: 30 });
    try {
      await openTv(page, stream);
      await playedOn(page);
      await video(page).evaluate((v: HTMLVideoElement) => v.pause());
      const pausedAt = (await mediaState(page)).time;
      await page.clock.runFor(30_000);
      await expect(unavailableBox(page)).toHaveCount(0);

      stream.advance(12);
      // hls.js learns of the new edge from the playlist it reloads.
      await expect.poll(() => video(page).evaluate((v: HTMLVideoElement) => v.seekable.end(v.seekable.length - 1))).toBeGreaterThan(pausedAt + 12);
      await video(page).evaluate((v: HTMLVideoElement) => v.play());
      await expect.poll(async () => (await mediaState(page)).time).toBeGreaterThan(pausedAt + 8);
      await playedOn(page);
      await expect(unavailableBox(page)).toHaveCount(0);
    } finally {
      await stream.close();
    }
  });

  test("Try again builds a new player that plays", async ({ page, stream }) => {
    stream.set({ playlist: 404 });
    await openTv(page, stream);
    await expect(unavailableBox(page)).toBeVisible();
    const asked = stream.requests.length;
    stream.set({ playlist: null });
    await page.getByRole("button", { name: "Try again" }).click();
    await playedOn(page);
    expect(stream.requests.length).toBeGreaterThan(asked);
    await expect(unavailableBox(page)).toHaveCount(0);
  });
});

test.describe("bad streams", () => {
  // Each ends in the unavailable box; the page's clock jumps past hls.js's
  // own waits and retries (none of these ever plays, so the watchdog has no
  // part in it).
  const broken: Array<[string, HlsFaults]> = [
    ["a playlist that answers 404", { playlist: 404 }],
    ["a playlist that answers 500", { playlist: 500 }],
    ["a playlist that is not HLS", { playlist: "not-hls" }],
    ["a playlist that never answers", { playlist: "hang" }],
    ["segments that answer 404", { segment: 404 }],
    ["segments that answer 500", { segment: 500 }],
    ["segments that never answer", { segment: "hang" }],
    ["segments that are not media", { segment: "not-media" }],
  ];
  for (const [name, faults] of broken) {
    test(`${name}: the unavailable box`, async ({ page, stream }) => {
      stream.set(faults);
      await openTv(page, stream);
      await expect.poll(() => stream.requests.length).toBeGreaterThan(0);
      await page.clock.runFor(150_000);
      await expect(unavailableBox(page)).toBeVisible();
      expect(await everPlayed(page)).toBe(false);
    });
  }

  const odd: Array<[string, HlsFaults]> = [
    ["program date-times in the future", { dateTime: "future" }],
    ["program date-times that cannot be read", { dateTime: "unparsable" }],
  ];
  for (const [name, faults] of odd) {
    test(`${name}: plays on`, async ({ page, stream }) => {
      stream.set(faults);
      await openTv(page, stream);
      // Several watchdog ticks while it plays.
      await playedOn(page, 3);
      await expect(unavailableBox(page)).toHaveCount(0);
    });
  }
});

test.describe("keys", () => {
  test("Space toggles the TV anywhere but in a field, on a button or a link", async ({ page, stream }) => {
    await openTv(page, stream);
    await playedOn(page);
    const keys = await recordKeys(page);
    const paused = async () => (await mediaState(page)).paused;

    await page.getByText("Live broadcast · 24/7").click();
    await page.keyboard.press("Space");
    await expect.poll(paused).toBe(true);
    await page.keyboard.press("Space");
    await expect.poll(paused).toBe(false);

    const search = page.getByRole("textbox", { name: texts("en").search.placeholder });
    await search.focus();
    await page.keyboard.press("Space");
    await expect(search).toHaveValue(" ");
    await page.getByRole("button", { name: "Forward" }).focus();
    await page.keyboard.press("Space");
    await page.getByRole("link", { name: "Live", exact: true }).focus();
    await page.keyboard.press("Space");
    expect(await paused()).toBe(false);
    expect((await keys()).map((key) => key.prevented)).toEqual([true, true, false, false, false]);
  });

  test("double-click, F and Escape switch the black fullscreen layer; F typed in a field does not", async ({ page, stream }) => {
    await openTv(page, stream);
    await playedOn(page);
    const viewport = page.viewportSize()!;
    const covers = async () => {
      const box = await video(page).boundingBox();
      return box !== null && box.x === 0 && box.y === 0 && box.width === viewport.width && box.height === viewport.height;
    };

    await video(page).dblclick();
    await expect.poll(covers).toBe(true);
    await page.keyboard.press("Escape");
    await expect.poll(covers).toBe(false);
    await page.keyboard.press("f");
    await expect.poll(covers).toBe(true);
    await page.keyboard.press("f");
    await expect.poll(covers).toBe(false);

    const search = page.getByRole("textbox", { name: texts("en").search.placeholder });
    await search.focus();
    await page.keyboard.press("f");
    await expect(search).toHaveValue("f");
    expect(await covers()).toBe(false);
    // The layer is the player's: the stream went on through every switch.
    await playedOn(page);
  });
});

test("leaving the TV page releases the stream and leaves no timer or request running", async ({ page, stream }) => {
  // Every timer the page starts, with the stack that started it; wrapped
  // around the test's clock.
  const trackTimers = async () => {
    await page.addInitScript(() => {
      type Timers = Record<"setTimeout" | "setInterval" | "clearTimeout" | "clearInterval", (...args: unknown[]) => number>;
      const timers = window as unknown as Timers;
      const pending = new Map<number, string>();
      const track = (name: "setTimeout" | "setInterval") => {
        const set = timers[name].bind(window);
        timers[name] = (handler: unknown, ...rest: unknown[]) => {
          const id = set((...args: unknown[]) => {
            if (name === "setTimeout") pending.delete(id);
            if (typeof handler === "function") handler(...args);
          }, ...rest);
          pending.set(id, new Error().stack ?? "");
          return id;
        };
      };
      const forget = (name: "clearTimeout" | "clearInterval") => {
        const clear = timers[name].bind(window);
        timers[name] = (id: unknown) => {
          pending.delete(id as number);
          return clear(id);
        };
      };
      track("setTimeout");
      track("setInterval");
      forget("clearTimeout");
      forget("clearInterval");
      (window as unknown as { timersFrom: (pattern: string) => string[] }).timersFrom = (pattern) =>
        [...pending.values()].filter((stack) => new RegExp(pattern).test(stack));
    });
  };
  const tvTimers = () =>
    page.evaluate(() => (window as unknown as { timersFrom: (pattern: string) => string[] }).timersFrom("/assets/(hls|LiveTvPage)-"));

  const running = new Set<Request>();
  let asked = 0;
  page.on("request", (request) => {
    if (!request.url().startsWith(stream.origin)) return;
    asked += 1;
    running.add(request);
  });
  page.on("requestfinished", (request) => running.delete(request));
  page.on("requestfailed", (request) => running.delete(request));

  await openTv(page, stream, { beforeLoad: trackTimers });
  await playedOn(page);
  // The tracking sees the TV's own timers.
  expect((await tvTimers()).length).toBeGreaterThan(0);

  await page.getByRole("link", { name: "Live", exact: true }).click();
  await expect(page.getByRole("heading", { name: "Live streams", level: 1 })).toBeVisible();
  await expect(video(page)).toHaveCount(0);
  await expect.poll(() => running.size).toBe(0);
  await expect.poll(() => stream.openRequests()).toBe(0);
  const before = asked;
  await page.clock.runFor(120_000);
  expect(await tvTimers()).toEqual([]);
  expect(asked).toBe(before);
});
