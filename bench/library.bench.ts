// The library page in Chromium with 5,000 history entries and 2,000 saved
// videos on the fixture catalogue API: the first render of the page (as the
// first page of a load, and opened from the home page), each tab switch (the
// first time and again from the cache) and a "show more", each from the click
// to the frame after its cards are in the page. For each step it prints the
// time taken and the page's main-thread tasks over 50 ms, both by the clock
// and by the thread's own CPU time (the latter holds on a busy machine, where
// waiting for a core stretches every task). It asserts nothing about time.
import type { Browser, Page } from "@playwright/test";
import { fixtureVideoId } from "../tests/fixtures/catalogue-api/data";
import { startCatalogueServer, type CatalogueServer } from "../tests/fixtures/catalogue-server.mjs";
import { openApp, test } from "../tests/browser/catalogueHarness";

const HISTORY = 5000;
const SAVED = 2000;
const SETTINGS = { uiLanguage: "en", contentLanguages: ["uk", "ru", "en"] };
const LONG_TASK_US = 50_000;

let api: CatalogueServer;
test.beforeAll(async () => {
  api = await startCatalogueServer({ videoCount: HISTORY });
});
test.afterAll(() => api.close());

function library() {
  const at = (n: number) => 1_700_000_000_000 - n * 60_000;
  return {
    history: Array.from({ length: HISTORY }, (_, n) => ({ id: fixtureVideoId(n), at: at(n) })),
    // Saved in another order than watched, so the lists differ.
    saved: Array.from({ length: SAVED }, (_, n) => ({ id: fixtureVideoId(HISTORY - 1 - n), at: at(n) })),
    watchLater: Array.from({ length: 200 }, (_, n) => ({ id: fixtureVideoId(7 + n * 7), at: at(n) })),
    progress: Array.from({ length: 500 }, (_, n) => ({ id: fixtureVideoId(n * 3), time: 30 + n, duration: 3600, at: at(n) })),
    favoriteChannels: ["ch-1", "ch-2", "ch-3", "ch-4", "ch-5", "ch-6"].map((id, n) => ({ id, at: at(n) })),
    hiddenChannels: [],
    reminders: [],
  };
}

interface TraceEvent {
  name: string;
  ph: string;
  pid: number;
  tid: number;
  dur?: number;
  tdur?: number;
  args?: { name?: string };
}

/** The page's main-thread tasks in a trace: their clock and CPU durations in microseconds. */
function mainThreadTasks(trace: Buffer): Array<{ dur: number; tdur: number }> {
  const parsed = JSON.parse(trace.toString()) as TraceEvent[] | { traceEvents: TraceEvent[] };
  const events = Array.isArray(parsed) ? parsed : parsed.traceEvents;
  const main = new Set(events.filter((e) => e.ph === "M" && e.name === "thread_name" && e.args?.name === "CrRendererMain").map((e) => `${e.pid}:${e.tid}`));
  const byThread = new Map<string, Array<{ dur: number; tdur: number }>>();
  for (const event of events) {
    const key = `${event.pid}:${event.tid}`;
    if (!main.has(key) || event.ph !== "X" || event.name !== "ThreadControllerImpl::RunTask" || event.dur === undefined) continue;
    if (!byThread.has(key)) byThread.set(key, []);
    byThread.get(key)!.push({ dur: event.dur, tdur: event.tdur ?? event.dur });
  }
  return [...byThread.values()].sort((a, b) => b.length - a.length)[0] ?? [];
}

interface StepFigures {
  /** From the start to the frame after the cards showed. */
  ms: number;
  /** Tasks over 50 ms by the clock, and the longest task. */
  longByClock: number;
  longestByClock: number;
  /** The same by the thread's CPU time. */
  longByCpu: number;
  longestByCpu: number;
  /** Main-thread CPU time of the whole step. */
  cpu: number;
}

async function traced(browser: Browser, page: Page, step: () => Promise<number>): Promise<StepFigures> {
  await browser.startTracing(page, { categories: ["toplevel", "disabled-by-default-devtools.timeline"] });
  const ms = await step();
  const tasks = mainThreadTasks(await browser.stopTracing());
  const clock = tasks.map((task) => task.dur / 1000);
  const cpu = tasks.map((task) => task.tdur / 1000);
  return {
    ms,
    longByClock: clock.filter((value) => value > LONG_TASK_US / 1000).length,
    longestByClock: Math.max(0, ...clock),
    longByCpu: cpu.filter((value) => value > LONG_TASK_US / 1000).length,
    longestByCpu: Math.max(0, ...cpu),
    cpu: cpu.reduce((sum, value) => sum + value, 0),
  };
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[values.length >> 1]!;
function describe(runs: StepFigures[]): string {
  const m = (field: keyof StepFigures) => median(runs.map((run) => run[field])).toFixed(0);
  return `${m("ms")} ms; tasks over 50 ms: ${m("longByClock")} by the clock (longest ${m("longestByClock")} ms), ${m("longByCpu")} by CPU time (longest ${m("longestByCpu")} ms); main-thread CPU ${m("cpu")} ms`;
}

/** Runs `start` in the page, then waits until the tab panel named `panel` shows `count` items, the first `firstHref`, and a frame has passed. */
function timeUntilShown(page: Page, start: { hash: string } | { click: string; text: string }, panel: string, firstHref: string, count: number) {
  return page.evaluate(
    async ({ start, panel, firstHref, count }) => {
      const began = performance.now();
      if ("hash" in start) location.hash = start.hash;
      else [...document.querySelectorAll<HTMLElement>(start.click)].find((element) => element.textContent!.startsWith(start.text))!.click();
      const shown = () => {
        const element = document.querySelector(`[role="tabpanel"][aria-label="${panel}"]`);
        const selector = firstHref.startsWith("#/watch/") ? "article > div > a[href^='#/watch/']" : "a[href^='#/channels/']";
        const items = element?.querySelectorAll(selector) ?? [];
        return items.length === count && items[0]!.getAttribute("href") === firstHref;
      };
      await new Promise<void>((resolve) => {
        const check = () => (shown() ? resolve() : requestAnimationFrame(check));
        check();
      });
      await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
      return performance.now() - began;
    },
    { start, panel, firstHref, count },
  );
}

const settle = (page: Page) => page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 500)));

// BENCH_ROUNDS picks how many times each step runs; the figures are medians.
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 3);

test("the library page with 5,000 history entries and 2,000 saved videos", async ({ page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  const browser = page.context().browser()!;
  const lib = library();
  const watch = (id: string) => `#/watch/${id}`;
  const steps = new Map<string, StepFigures[]>();
  const record = (name: string, figures: StepFigures) => steps.set(name, [...(steps.get(name) ?? []), figures]);

  // The first page of a load: boot, reading the library, the page's code and its first list.
  await openApp(page, api, "/", { settings: SETTINGS, library: lib });
  await page.getByRole("heading", { name: "Home", level: 1 }).waitFor();
  const tabs: Array<[string, string, number]> = [
    ["History", watch(lib.history[0]!.id), 48],
    ["Continue watching", watch(lib.progress[0]!.id), 48],
    ["Watch later", watch(lib.watchLater[0]!.id), 48],
    ["Favourite channels", "#/channels/ch-1", 6],
    ["Saved videos", watch(lib.saved[0]!.id), 48],
  ];
  for (let round = 0; round < ROUNDS; round++) {
    record(
      "first page of a load at /library",
      await traced(browser, page, async () => {
        await page.evaluate(() => (location.hash = "#/library"));
        await page.reload();
        await page.waitForFunction((href) => document.querySelector('[role="tabpanel"] article a')?.getAttribute("href") === href, watch(lib.saved[0]!.id));
        return page.evaluate(() => new Promise<number>((resolve) => requestAnimationFrame(() => setTimeout(() => resolve(performance.now())))));
      }),
    );
    // From the home page, in a fresh data cache.
    await page.evaluate(() => (location.hash = "#/"));
    await page.reload();
    await page.getByRole("heading", { name: "Home", level: 1 }).waitFor();
    await settle(page);
    record(
      "opened from the home page (saved videos)",
      await traced(browser, page, () => timeUntilShown(page, { hash: "#/library" }, "Saved videos", watch(lib.saved[0]!.id), 48)),
    );
    for (const pass of ["first time", "again, from the cache"]) {
      for (const [name, first, count] of tabs) {
        await settle(page);
        record(`to "${name}" (${pass})`, await traced(browser, page, () => timeUntilShown(page, { click: '[role="tab"]', text: name }, name, first, count)));
      }
    }
    await timeUntilShown(page, { click: '[role="tab"]', text: "History" }, "History", watch(lib.history[0]!.id), 48);
    await settle(page);
    record(
      `"Show more" on the history, 48 to 96 cards`,
      await traced(browser, page, () => timeUntilShown(page, { click: "button", text: "Show more" }, "History", watch(lib.history[0]!.id), 96)),
    );
  }
  console.log([`medians of ${ROUNDS} rounds:`, ...[...steps].map(([name, runs]) => `${name}: ${describe(runs)}`)].join("\n"));
});
