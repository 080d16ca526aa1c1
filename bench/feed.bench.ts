// A feed of 2,000 cards in Chromium, on the fixture catalogue API:
// - long tasks while the pages load and while the feed scrolls at three speeds;
// - a library change once every card is loaded (saving one video from its
//   card's menu, a progress report) and a settings change (the unwatched-only
//   switch): the time until React has committed it and how many cards
//   rendered again.
// - what the page keeps once the feed is left: the script heap after a forced
//   collection, the document's nodes and listeners, and the requests made,
//   on the home page before and after each pass (the feed loaded or shown
//   again and scrolled at every speed).
// It prints figures and asserts nothing about time.
//
// Renders are counted from React's own fiber tree, through the hook React
// calls after every commit for developer tools: a card that rendered has a
// new hook list (memoizedState); one that was skipped keeps the old one.
import type { Page } from "@playwright/test";
import { fixtureVideoId } from "../tests/fixtures/catalogue-api/data";
import { startCatalogueServer, type CatalogueServer } from "../tests/fixtures/catalogue-server.mjs";
import { expect, openApp, test } from "../tests/browser/catalogueHarness";

// BENCH_CARDS=500 shows how the figures grow with the number of cards.
const CARD_COUNT = Number(process.env.BENCH_CARDS ?? 2000);
// BENCH_STEPS=40,120 picks the scroll speeds (pixels a frame).
const SCROLL_STEPS = (process.env.BENCH_STEPS ?? "40,120,600").split(",").map(Number);
// BENCH_PASSES=5 shows whether each pass adds to what the page keeps.
const PASSES = Number(process.env.BENCH_PASSES ?? 3);
// BENCH_TRACE=file.json records a Chromium trace of the scrolling, for
// bench/trace-summary.mjs.
const TRACE_PATH = process.env.BENCH_TRACE;
// Every fixture title holds ": ", so this search matches every video.
const FEED_ROUTE = `/search?q=${encodeURIComponent(":")}`;
const PAGE_SIZE = 36;

let api: CatalogueServer;
test.beforeAll(async () => {
  api = await startCatalogueServer({ videoCount: CARD_COUNT });
});
test.afterAll(() => api.close());

interface BenchProbe {
  commits: number[];
  longTasks: number[];
  /** Remembers every card's hook list (and finds the library's operations). */
  markCards(): void;
  /** Cards in the tree, and how many rendered since markCards. */
  renderedSinceMark(): { cards: number; rendered: number };
  /** Runs a library operation the way the player's progress reports do. */
  reportProgress(id: string, seconds: number): void;
  clickMenuItem(name: string): void;
  clickSwitch(name: string): void;
}

declare global {
  interface Window {
    bench: BenchProbe;
  }
}

// Installed before the application's script, so React finds the hook.
function installProbe(page: Page) {
  return page.addInitScript(() => {
    type Fiber = {
      tag: number;
      key: string | null;
      type: unknown;
      child: Fiber | null;
      sibling: Fiber | null;
      memoizedState: unknown;
      memoizedProps: { value?: { actions?: Record<string, unknown> } } | null;
    };
    type SetProgress = (id: string, time: number, duration: number) => void;
    let root: { current: Fiber } | null = null;
    let marks = new Map<string, unknown>();
    let setProgress: SetProgress | null = null;
    const walk = (visit: (fiber: Fiber) => void) => {
      const stack: Fiber[] = root ? [root.current] : [];
      while (stack.length > 0) {
        const fiber = stack.pop()!;
        visit(fiber);
        if (fiber.sibling) stack.push(fiber.sibling);
        if (fiber.child) stack.push(fiber.child);
      }
    };
    // A memoised function component whose first child is the card's article.
    const isCard = (fiber: Fiber) => (fiber.tag === 14 || fiber.tag === 15) && fiber.child?.type === "article" && fiber.key !== null;

    const probe: BenchProbe = {
      commits: [],
      longTasks: [],
      markCards() {
        marks = new Map();
        walk((fiber) => {
          if (isCard(fiber)) marks.set(fiber.key!, fiber.memoizedState);
          // The library's operations sit in the value of its context provider.
          const candidate = fiber.memoizedProps?.value?.actions?.setProgress;
          if (typeof candidate === "function") setProgress = candidate as SetProgress;
        });
      },
      renderedSinceMark() {
        let cards = 0;
        let rendered = 0;
        walk((fiber) => {
          if (!isCard(fiber)) return;
          cards++;
          if (marks.get(fiber.key!) !== fiber.memoizedState) rendered++;
        });
        return { cards, rendered };
      },
      reportProgress(id, seconds) {
        setProgress!(id, seconds, 600);
      },
      clickSwitch(name) {
        [...document.querySelectorAll<HTMLElement>("[role=switch]")].find((item) => item.textContent === name)!.click();
      },
      clickMenuItem(name) {
        [...document.querySelectorAll<HTMLElement>("[role=menuitem]")].find((item) => item.textContent === name)!.click();
      },
    };
    window.bench = probe;
    (window as unknown as Record<string, unknown>).__REACT_DEVTOOLS_GLOBAL_HOOK__ = {
      supportsFiber: true,
      renderers: new Map(),
      inject: () => 1,
      checkDCE: () => undefined,
      onScheduleFiberRoot: () => undefined,
      onCommitFiberRoot: (_renderer: number, committed: { current: Fiber }) => {
        root = committed;
        probe.commits.push(performance.now());
      },
      onPostCommitFiberRoot: () => undefined,
      onCommitFiberUnmount: () => undefined,
    };
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) probe.longTasks.push(entry.duration);
    }).observe({ type: "longtask" });
  });
}

const scroller = (page: Page) => page.locator("#app-scroller");

/** Scrolls to the end frame after frame until the feed has loaded its last page; answers the time it took. */
function loadAllCards(page: Page): Promise<number> {
  // All inside the page: the test runner's element queries over a document
  // this large would show up as long tasks of their own. A long feed keeps
  // only the rows near the viewport in the document: the end is where the
  // feed no longer offers more.
  return scroller(page).evaluate(async (element) => {
    window.bench.longTasks = [];
    const more = () => [...document.querySelectorAll("main button")].some((button) => /Show more|Loading/.test(button.textContent ?? ""));
    const started = performance.now();
    do {
      element.scrollTo(0, element.scrollHeight);
      await new Promise((resolve) => requestAnimationFrame(resolve));
    } while (more());
    return performance.now() - started;
  });
}

interface ScrollRun {
  frames: number;
  worstFrameMs: number;
  longTasks: number[];
}

/** Scrolls from the top to the end and back, `step` pixels a frame. */
function scrollThrough(page: Page, step: number): Promise<ScrollRun> {
  return scroller(page).evaluate(async (element, px) => {
    const frame = () => new Promise<number>((resolve) => requestAnimationFrame(resolve));
    element.scrollTo(0, 0);
    await frame();
    window.bench.longTasks = [];
    let last = await frame();
    let frames = 0;
    let worst = 0;
    for (const direction of [1, -1]) {
      for (;;) {
        element.scrollBy(0, direction * px);
        const now = await frame();
        worst = Math.max(worst, now - last);
        last = now;
        frames++;
        // The end moves while cards seen for the first time take their real height.
        if (direction > 0 ? element.scrollTop >= element.scrollHeight - element.clientHeight - 1 : element.scrollTop <= 0) break;
      }
    }
    await new Promise((resolve) => setTimeout(resolve, 200));
    return { frames, worstFrameMs: worst, longTasks: [...window.bench.longTasks] };
  }, step);
}

type Change = { [K in keyof BenchProbe]: BenchProbe[K] extends (...args: infer A) => void ? [K, ...A] : never }[keyof BenchProbe];

/** Runs a change in the page; answers how long after it React had committed what it caused. */
async function timeToCommit(page: Page, ...change: Change): Promise<number> {
  const commits = await page.evaluate(() => window.bench.commits.length);
  const started = await page.evaluate(([method, ...args]) => {
    const at = performance.now();
    (window.bench[method] as (...values: unknown[]) => void)(...args);
    return at;
  }, change);
  await expect.poll(() => page.evaluate(() => window.bench.commits.length)).toBeGreaterThan(commits);
  return page.evaluate((at) => window.bench.commits.find((time) => time >= at)! - at, started);
}

const TRACE_CATEGORIES = [
  "toplevel",
  "devtools.timeline",
  "disabled-by-default-devtools.timeline",
];

const longTaskSummary = (values: number[]) => (values.length === 0 ? "none" : `${values.length}, longest ${Math.max(...values).toFixed(0)} ms`);
const median = (values: number[]) => [...values].sort((a, b) => a - b)[values.length >> 1]!;

test("a feed of 2,000 cards", async ({ page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await installProbe(page);
  await openApp(page, api, FEED_ROUTE, { settings: { uiLanguage: "en", contentLanguages: ["uk", "ru", "en"] } });
  await expect(page.locator("main article").first()).toBeVisible();

  const loadMs = await loadAllCards(page);
  const loadLongTasks = await page.evaluate(() => [...window.bench.longTasks]);
  const elements = await page.evaluate(() => document.getElementsByTagName("*").length);
  const runs = [];
  const browser = page.context().browser()!;
  if (TRACE_PATH) await browser.startTracing(page, { path: TRACE_PATH, categories: TRACE_CATEGORIES });
  for (const step of SCROLL_STEPS) runs.push({ step, ...(await scrollThrough(page, step)) });
  if (TRACE_PATH) await browser.stopTracing();
  console.log(
    [
      `cards loaded: ${CARD_COUNT} (${Math.ceil(CARD_COUNT / PAGE_SIZE)} pages) in ${(loadMs / 1000).toFixed(1)} s; DOM elements: ${elements}`,
      `long tasks while the pages loaded: ${longTaskSummary(loadLongTasks)}`,
      ...runs.map(
        (run) =>
          `scrolling ${run.step} px a frame to the end and back (${run.frames} frames): long tasks ${longTaskSummary(run.longTasks)}; worst frame ${run.worstFrameMs.toFixed(0)} ms`,
      ),
    ].join("\n"),
  );

  // Every listener on the document runs for each key press and pointer move
  // anywhere on the page, also while typing in the search box.
  const inputMs = await page.evaluate(() => {
    const started = performance.now();
    for (let round = 0; round < 50; round++) {
      document.body.dispatchEvent(new KeyboardEvent("keydown", { bubbles: true, key: "Shift" }));
      document.body.dispatchEvent(new PointerEvent("pointermove", { bubbles: true }));
    }
    return (performance.now() - started) / 50;
  });

  // Saving a video from the menu of a card in the middle of the feed.
  await scroller(page).evaluate((element) => element.scrollTo(0, element.scrollHeight / 2));
  await page.waitForTimeout(200);
  const card = page.locator("main article").nth(10);
  await card.scrollIntoViewIfNeeded();
  await card.hover();
  await card.getByRole("button", { name: "More actions" }).click();
  await page.getByRole("menuitem", { name: "Save" }).waitFor();
  await page.evaluate(() => window.bench.markCards());
  const saveMs = await timeToCommit(page, "clickMenuItem", "Save");
  const afterSave = await page.evaluate(() => window.bench.renderedSinceMark());

  // Progress reports of one video, a new position each time.
  const progressMs: number[] = [];
  const afterProgress: number[] = [];
  for (let report = 0; report < 5; report++) {
    await page.waitForTimeout(200);
    await page.evaluate(() => window.bench.markCards());
    progressMs.push(await timeToCommit(page, "reportProgress", fixtureVideoId(Math.floor(CARD_COUNT * 0.75)), 120 + 10 * report));
    afterProgress.push((await page.evaluate(() => window.bench.renderedSinceMark())).rendered);
  }

  // A settings change: the unwatched-only switch of the filter row (nothing is watched yet).
  await page.waitForTimeout(200);
  await page.evaluate(() => window.bench.markCards());
  const settingMs = await timeToCommit(page, "clickSwitch", "Unwatched");
  const afterSetting = await page.evaluate(() => window.bench.renderedSinceMark());

  console.log(
    [
      `a key press and the next pointer move: ${inputMs.toFixed(2)} ms`,
      `saving one video from its card's menu: committed after ${saveMs.toFixed(1)} ms; cards rendered again: ${afterSave.rendered} of ${afterSave.cards}`,
      `a progress report (median of 5): committed after ${median(progressMs).toFixed(1)} ms; cards rendered again: ${afterProgress.join(", ")} of ${afterSave.cards}`,
      `switching unwatched-only on: committed after ${settingMs.toFixed(1)} ms; cards rendered again: ${afterSetting.rendered} of ${afterSetting.cards}`,
    ].join("\n"),
  );
});

test("what the page keeps after a feed of 2,000 cards", async ({ page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await installProbe(page);
  let requests = 0;
  page.on("request", (request) => {
    if (request.url().startsWith(api.origin)) requests++;
  });
  const devtools = await page.context().newCDPSession(page);
  const kept = async (label: string) => {
    // Three collections: one can leave what a finaliser frees for the next.
    for (let i = 0; i < 3; i++) await devtools.send("HeapProfiler.collectGarbage");
    const heap = await devtools.send("Runtime.getHeapUsage");
    const counters = await devtools.send("Memory.getDOMCounters");
    const line = `${label}: script heap ${(heap.usedSize / 2 ** 20).toFixed(1)} MiB; nodes ${counters.nodes}, listeners ${counters.jsEventListeners}; requests ${requests}`;
    requests = 0;
    return line;
  };
  const settle = () => page.waitForTimeout(2000);
  const goTo = (route: string) => page.evaluate((hash) => (location.hash = hash), `#${route}`);

  await openApp(page, api, "/", { settings: { uiLanguage: "en", contentLanguages: ["uk", "ru", "en"] } });
  await expect(page.locator("main article").first()).toBeVisible();
  await settle();
  const lines = [await kept("home")];
  for (let pass = 1; pass <= PASSES; pass++) {
    await goTo(FEED_ROUTE);
    // The feed: its next page's button while it has more, else its rows.
    await expect(page.locator("main [data-row]").or(page.getByRole("button", { name: /Show more|Loading/ })).first()).toBeVisible();
    await loadAllCards(page);
    for (const step of SCROLL_STEPS) await scrollThrough(page, step);
    lines.push(await kept(`pass ${pass}, on the feed`));
    await goTo("/");
    await expect(page.locator("main article").first()).toBeVisible();
    await settle();
    lines.push(await kept(`pass ${pass}, home again`));
  }
  console.log(lines.join("\n"));
});
