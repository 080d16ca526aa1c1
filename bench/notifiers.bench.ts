// One run of the notifiers in Chromium, on the fixture catalogue API, with
// 100 favourite channels and 30 follows, each list answering in full: the
// requests a run sends, the main-thread time it takes and its longest task.
// The page's clock is paused, so the first run starts exactly when the bench
// moves it past 5 s, and the run is traced from there until both notifiers
// have written their states. It prints figures and asserts nothing about time.
import { writeFileSync } from "node:fs";
import type { Page } from "@playwright/test";
import { startCatalogueServer, type CatalogueServer } from "../tests/fixtures/catalogue-server.mjs";
import { expect, openApp, test } from "../tests/browser/catalogueHarness";

const FAVORITES = 100;
const FOLLOWS = 30;
const HOUR_MS = 3_600_000;
const RUNS = Number(process.env.BENCH_RUNS ?? 5);
// BENCH_TRACE=file.json keeps the trace of the last run of each scenario
// (file-0.json, file-1.json, ...) for bench/trace-summary.mjs.
const TRACE_PATH = process.env.BENCH_TRACE;

let api: CatalogueServer;
test.beforeAll(async () => {
  api = await startCatalogueServer();
  const now = Date.now();
  const channel = (n: number) => ({ channelId: `bench-ch-${n}`, channelTitle: `Bench channel ${n}` });
  // Uploads of the favourites in the last 48 hours (the request takes 100) and 50 live streams.
  for (let n = 0; n < 300; n++) {
    api.addVideo({ ...channel(n % FAVORITES), title: `Upload ${n}`, publishedAt: new Date(now - (n + 1) * 9 * 60_000).toISOString() });
  }
  for (let n = 0; n < 50; n++) api.addVideo({ ...channel((n * 7) % FAVORITES), title: `Stream ${n}`, liveStatus: "live", durationSeconds: null });
  // 25 recent videos of every followed tag (the request takes 20), some shared by two tags.
  for (let n = 0; n < FOLLOWS * 25; n++) {
    const tags = [n % FOLLOWS, (n * 13) % FOLLOWS].map((k) => ({ slug: `bench-tag-${k}`, title: `Tag ${k}`, kind: "topic" as const }));
    api.addVideo({ ...channel(n % 150), title: `Tagged ${n}`, tags, publishedAt: new Date(now - (n + 1) * 3 * 60_000).toISOString() });
  }
});
test.afterAll(() => api.close());

const TRACE_CATEGORIES = ["toplevel", "devtools.timeline", "disabled-by-default-devtools.timeline"];

interface TraceEvent {
  name: string;
  ph: string;
  pid: number;
  tid: number;
  ts: number;
  dur?: number;
  /** Time the thread ran (CPU), without the time it waited for a core. */
  tdur?: number;
  args?: { name?: string };
}

interface Task {
  wallMs: number;
  cpuMs: number;
}

/** The top-level tasks of the page's main thread in a Chromium trace. */
function mainThreadTasks(trace: Buffer): Task[] {
  const parsed = JSON.parse(trace.toString()) as TraceEvent[] | { traceEvents: TraceEvent[] };
  const events = Array.isArray(parsed) ? parsed : parsed.traceEvents;
  const mains = new Set(
    events.filter((e) => e.ph === "M" && e.name === "thread_name" && e.args?.name === "CrRendererMain").map((e) => `${e.pid}:${e.tid}`),
  );
  const tasks = new Map<string, TraceEvent[]>();
  for (const e of events) {
    const key = `${e.pid}:${e.tid}`;
    if (!mains.has(key) || e.ph !== "X" || typeof e.dur !== "number") continue;
    if (e.name !== "ThreadControllerImpl::RunTask" && e.name !== "RunTask") continue;
    tasks.set(key, [...(tasks.get(key) ?? []), e]);
  }
  const busiest = [...tasks.values()].sort((a, b) => b.length - a.length)[0] ?? [];
  // Nested tasks lie inside their parent: count top-level ones only.
  busiest.sort((a, b) => a.ts - b.ts);
  const top: Task[] = [];
  let end = -Infinity;
  for (const task of busiest) {
    if (task.ts < end) continue;
    top.push({ wallMs: task.dur! / 1000, cpuMs: (task.tdur ?? task.dur!) / 1000 });
    end = task.ts + task.dur!;
  }
  return top;
}

type Scenario = {
  name: string;
  notifications: { newVideos: boolean; live: boolean; tags: boolean };
  /** In place of a run: the page fetches and parses these lists itself, to show what the browser's part costs. */
  bare?: string[];
};

const SCENARIOS: Scenario[] = [
  { name: "favourite-channel notifier (100 favourites, both switches)", notifications: { newVideos: true, live: true, tags: false } },
  { name: "follow notifier (30 follows)", notifications: { newVideos: false, live: false, tags: true } },
  { name: "both at once", notifications: { newVideos: true, live: true, tags: true } },
  {
    name: "for comparison, no notifier: the page fetches and parses the follow notifier's 30 lists in a plain loop",
    notifications: { newVideos: false, live: false, tags: false },
    bare: Array.from({ length: FOLLOWS }, (_, n) => `/v1/videos?tag=bench-tag-${n}&withinHours=48&upcoming=0&limit=20`),
  },
];

async function oneRun(page: Page, scenario: Scenario, tracePath?: string) {
  const now = Date.now();
  const oldState = JSON.stringify({ since: now - 47 * HOUR_MS, seen: Array.from({ length: 500 }, (_, n) => `seen-${n}`) }, null, 1);
  await page.clock.install({ time: now });
  await page.clock.pauseAt(now + 1000);
  await openApp(page, api, "/nothing-here", {
    settings: { uiLanguage: "en", notifications: scenario.notifications },
    library: { favoriteChannels: Array.from({ length: FAVORITES }, (_, n) => ({ id: `bench-ch-${n}`, at: now - n })) },
    items: {
      "vm.follows.v1": JSON.stringify(Array.from({ length: FOLLOWS }, (_, n) => ({ kind: "topic", slug: `bench-tag-${n}`, title: `Tag ${n}` }))),
      "vm.notify.v1": oldState,
      "vm.notify.tags.v1": oldState,
    },
  });
  await expect(page.locator("main h1, main h2").first()).toBeVisible();
  api.reset();
  const keys = [...(scenario.notifications.newVideos || scenario.notifications.live ? ["vm.notify.v1"] : []), ...(scenario.notifications.tags ? ["vm.notify.tags.v1"] : [])];

  const browser = page.context().browser()!;
  await browser.startTracing(page, { categories: TRACE_CATEGORIES });
  if (scenario.bare) {
    const urls = scenario.bare.map((path) => api.origin + path);
    await page.evaluate(async (lists) => {
      await Promise.all(lists.map((url) => fetch(url, { headers: { accept: "application/json" } }).then(async (answer) => JSON.parse(await answer.text()) as unknown)));
    }, urls);
  } else {
    await page.clock.runFor(5000);
    // A run rewrites its state compactly: both rewritten means both runs are over.
    await expect
      .poll(() => page.evaluate((names) => names.every((key) => !localStorage.getItem(key)!.includes("\n")), keys), { intervals: [20] })
      .toBe(true);
  }
  const trace = await browser.stopTracing();
  if (tracePath) writeFileSync(tracePath, trace);
  const tasks = mainThreadTasks(trace);
  const sum = (key: keyof Task) => tasks.reduce((total, task) => total + task[key], 0);
  const longest = tasks.reduce((worst, task) => (task.wallMs > worst.wallMs ? task : worst), { wallMs: 0, cpuMs: 0 });
  return { requests: api.requests.length, wallMs: sum("wallMs"), cpuMs: sum("cpuMs"), longest };
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[values.length >> 1]!;
const figures = (values: number[]) => `median ${median(values).toFixed(1)} ms (runs: ${values.map((value) => value.toFixed(1)).join(", ")})`;

// Wall time counts the time the thread waited for a core on a busy machine;
// CPU time does not.
test("one run of the notifiers", async ({ browser }) => {
  const lines: string[] = [];
  for (const [index, scenario] of SCENARIOS.entries()) {
    const results = [];
    for (let run = 0; run < RUNS; run++) {
      const context = await browser.newContext();
      const tracePath = TRACE_PATH && run === RUNS - 1 ? TRACE_PATH.replace(/\.json$/, `-${index}.json`) : undefined;
      results.push(await oneRun(await context.newPage(), scenario, tracePath));
      await context.close();
    }
    lines.push(
      `${scenario.name}: ${results[0]!.requests} requests`,
      `  main-thread time: wall ${figures(results.map((r) => r.wallMs))}; CPU ${figures(results.map((r) => r.cpuMs))}`,
      `  longest task: wall ${figures(results.map((r) => r.longest.wallMs))}; its CPU ${figures(results.map((r) => r.longest.cpuMs))}`,
    );
  }
  console.log(lines.join("\n"));
});
