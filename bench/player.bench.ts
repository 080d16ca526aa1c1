// The player's main-thread costs in Chromium, on the fixture catalogue with
// our player page (and its YouTube stand-in) as the player host:
// - slot tracking: the time its animation-frame callback takes each frame
//   (the forced layout of its rectangle reads included), at rest and while
//   the watch page scrolls with the video playing, and how many frames
//   restyled the frame's container;
// - one progress report from the player page with a library of 5,000 history
//   entries (and 500 positions): the report's handling (library change and
//   its storage write) and the time until React committed what it caused.
// It prints figures and asserts nothing about time.
//   npx playwright test --config bench/playwright.config.ts 'player\.bench'
import type { Page } from "@playwright/test";
import { expect, test } from "../tests/browser/catalogueHarness";
import { fixtureVideo, openWatch } from "../tests/browser/watchHarness";

const HISTORY = Number(process.env.BENCH_HISTORY ?? 5000);
const REPORTS = 200;
const SCROLL_STEP = Number(process.env.BENCH_STEP ?? 8);

declare global {
  interface Window {
    playerBench: {
      /** Milliseconds the tracking callback took each frame, and frames that restyled the container, since the last reset. */
      frames: number[];
      restyles: number;
      commits: number[];
      plainFrame: typeof requestAnimationFrame;
    };
  }
}

// Installed before the application's script: times the slot tracking's
// animation-frame callback (the one that reads the slot's rectangle; the
// test's own scrolling uses the saved original), watches the player's
// container for style changes, and notes React commits.
function installProbe(page: Page) {
  return page.addInitScript(() => {
    if (location.pathname !== "/app.html") return;
    const plainFrame = window.requestAnimationFrame.bind(window);
    const probe: Window["playerBench"] = { frames: [], restyles: 0, commits: [], plainFrame };
    window.playerBench = probe;
    window.requestAnimationFrame = (callback) => {
      if (!String(callback).includes("getBoundingClientRect")) return plainFrame(callback);
      return plainFrame((time) => {
        const container = document.querySelector<HTMLElement>("[data-player-mode]");
        const style = container?.style.cssText;
        const started = performance.now();
        try {
          callback(time);
        } finally {
          probe.frames.push(performance.now() - started);
          if (container?.style.cssText !== style) probe.restyles++;
        }
      });
    };
    (window as unknown as Record<string, unknown>).__REACT_DEVTOOLS_GLOBAL_HOOK__ = {
      supportsFiber: true,
      renderers: new Map(),
      inject: () => 1,
      checkDCE: () => undefined,
      onScheduleFiberRoot: () => undefined,
      onCommitFiberRoot: () => probe.commits.push(performance.now()),
      onPostCommitFiberRoot: () => undefined,
      onCommitFiberUnmount: () => undefined,
    };
  });
}

const stats = (values: number[]) => {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q: number) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] ?? NaN;
  return { n: values.length, median: at(0.5), p95: at(0.95), max: sorted.at(-1) ?? NaN };
};
const ms = (value: number) => `${value.toFixed(3)} ms`;
const line = (name: string, values: number[]) => {
  const s = stats(values);
  return `${name}: median ${ms(s.median)}, p95 ${ms(s.p95)}, max ${ms(s.max)} (${s.n})`;
};

test("slot tracking while the watch page scrolls", async ({ page, catalogueApi }) => {
  const id = await fixtureVideo(catalogueApi, 5, { duration: 3600 });
  await installProbe(page);
  const watch = await openWatch(page, catalogueApi, `/watch/${id}`);
  await watch.play();
  await page.getByRole("button", { name: /^Show YouTube comments/ }).click();
  const run = await page.locator("#app-scroller").evaluate(async (scroller, step) => {
    const probe = window.playerBench;
    const frame = () => new Promise<void>((resolve) => probe.plainFrame(() => resolve()));
    const settle = async (count: number) => {
      for (let i = 0; i < count; i++) await frame();
    };
    scroller.scrollTo(0, 0);
    await settle(10);
    probe.frames = [];
    probe.restyles = 0;
    await settle(120);
    const still = { frames: [...probe.frames], restyles: probe.restyles };
    probe.frames = [];
    probe.restyles = 0;
    // Down until the player is gone under the top bar, and back up.
    for (const direction of [1, -1]) {
      for (let moved = 0; moved < 900; moved += step) {
        scroller.scrollBy(0, direction * step);
        await frame();
      }
    }
    await settle(2);
    return { still, scrolling: { frames: [...probe.frames], restyles: probe.restyles } };
  }, SCROLL_STEP);
  console.log(`slot tracking, page at rest: ${line("per frame", run.still.frames)}; restyles ${run.still.restyles}`);
  console.log(`slot tracking, scrolling ${SCROLL_STEP} px a frame: ${line("per frame", run.scrolling.frames)}; restyles ${run.scrolling.restyles}`);
  expect(run.scrolling.frames.length).toBeGreaterThan(0);
});

test(`one progress report with ${HISTORY} history entries`, async ({ page, catalogueApi }) => {
  const id = await fixtureVideo(catalogueApi, 5, { duration: 3600 });
  const history = Array.from({ length: HISTORY }, (_, n) => ({ id: `old-${n}`, at: 1_700_000_000_000 - n }));
  const progress = Array.from({ length: 500 }, (_, n) => ({ id: `old-${n}`, time: 60 + n, duration: 3600, at: 1_700_000_000_000 - n }));
  await installProbe(page);
  const watch = await openWatch(page, catalogueApi, `/watch/${id}`, { library: { history, progress } });
  await watch.ready();
  const stored = await page.evaluate(() => localStorage.getItem("vm.library.v1")!.length);
  // Reports posted by the player page itself, as it posts them. A listener
  // added after the application's runs after it: the time since the event
  // was made is the application's handling of it.
  await page.evaluate(() => {
    const w = window as unknown as { handled: Array<{ at: number; took: number }> };
    w.handled = [];
    addEventListener("message", (event) => w.handled.push({ at: event.timeStamp, took: performance.now() - event.timeStamp }));
  });
  const frame = await watch.frame();
  const handled: number[] = [];
  const committed: number[] = [];
  for (let n = 0; n < REPORTS; n++) {
    await frame.evaluate((time) => parent.postMessage({ source: "vm-player", type: "progress", data: { time, duration: 3600 } }, "*"), 100 + n);
    await expect.poll(() => page.evaluate(() => (window as unknown as { handled: unknown[] }).handled.length)).toBe(n + 1);
    // React commits what the change caused in a task of its own, soon after.
    const timing = await page.evaluate(async () => {
      await new Promise((resolve) => setTimeout(resolve, 50));
      const { at, took } = (window as unknown as { handled: Array<{ at: number; took: number }> }).handled.at(-1)!;
      const commit = window.playerBench.commits.find((time) => time >= at);
      return { took, committed: commit === undefined ? null : commit - at };
    });
    handled.push(timing.took);
    if (timing.committed !== null) committed.push(timing.committed);
  }
  const library = await watch.library();
  expect(library.progress[0]).toMatchObject({ id, time: 100 + REPORTS - 1 });
  console.log(`library as stored: ${(stored / 1024).toFixed(0)} KiB of JSON, ${library.history.length} history entries`);
  console.log(`progress report, ${line("handled (library change and storage write)", handled)}`);
  console.log(`progress report, ${line("until React committed", committed)}`);
});
