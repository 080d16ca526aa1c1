// A feed of 2,000 cards in the real web view (the fixture program on the
// fixture catalogue API), for each engine variant, alternating every round:
// - frame intervals (requestAnimationFrame) and main-thread blocks while the
//   feed scrolls at three speeds, each down from the top and back up;
// - PSS of the program's processes after 10 s idle on the home page, after
//   the scrolling, and 10 s after returning home; a bare WebKitGTK window
//   after 10 s idle in the same round is the yardstick;
// - for scrolling, the yardstick is the bare window scrolling 300 plain
//   cards (bench/bare-scroll.html) at the same speeds in each round.
// Measurements only: it prints figures.
//
// BENCH_VARIANTS: ";"-separated engine settings as ORVELLO_BENCH_ENGINE reads
//   them ("" is the program as built). Default ";compositing=off". The item
//   "noblur" takes the top bar's backdrop filter away before scrolling;
//   "blankcards" hides every card (they keep their place), which leaves what
//   scrolling the page costs without them.
// BENCH_ROUNDS (default 3), BENCH_CARDS (default 2000), BENCH_STEPS (pixels
//   a frame, default 0,40,120,600; 0 stands still), BENCH_FRAMES (most frames each way, 600).
import { spawn } from "node:child_process";
import { readdirSync, readFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { startCatalogueServer } from "../tests/fixtures/catalogue-server.mjs";
import { API_PORT, ROOT, awaitEnd, familyOf, inPage, launch, makeHome, waitFor } from "../tests/desktop/harness.mjs";

const VARIANTS = (process.env.BENCH_VARIANTS ?? ";compositing=off").split(";");
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 3);
const CARDS = Number(process.env.BENCH_CARDS ?? 2000);
const STEPS = (process.env.BENCH_STEPS ?? "0,40,120,600").split(",").map(Number);
const FRAMES = Number(process.env.BENCH_FRAMES ?? 600);
const IDLE_S = 10;
// Every fixture title holds ": ", so this search matches every video.
const FEED = `#/search?q=${encodeURIComponent(":")}`;
const BARE = path.join(ROOT, "build/bench/bare-webview");

const sleep = (s) => new Promise((resolve) => setTimeout(resolve, s * 1000));

function pssMiB(pids) {
  let kib = 0;
  for (const pid of pids) {
    try {
      kib += Number(readFileSync(`/proc/${pid}/smaps_rollup`, "utf8").match(/^Pss:\s+(\d+) kB/m)?.[1] ?? 0);
    } catch {
      // Gone meanwhile.
    }
  }
  return kib / 1024;
}

async function barePss() {
  const home = makeHome();
  const bare = spawn(BARE, [], { env: { ...process.env, ...home.env }, stdio: "ignore" });
  try {
    await sleep(IDLE_S);
    return pssMiB(familyOf(bare.pid));
  } finally {
    const family = familyOf(bare.pid);
    bare.kill();
    await awaitEnd(family);
    home.remove();
  }
}

// The bare window scrolling plain cards at `step` pixels a frame, drawn as
// the program draws on this machine; its frame intervals.
async function bareScroll(step) {
  const home = makeHome();
  const page = `${pathToFileURL(path.join(ROOT, "bench/bare-scroll.html"))}#${step},${FRAMES}`;
  const args = [page, ...(hasRenderNode() ? [] : ["never"])];
  const bare = spawn(BARE, args, { env: { ...process.env, ...home.env }, stdio: ["ignore", "pipe", "ignore"] });
  let output = "";
  bare.stdout.on("data", (chunk) => (output += chunk));
  try {
    const code = await new Promise((resolve) => bare.on("exit", resolve));
    if (code !== 0) throw new Error(`the bare window scrolling ${step} px a frame ended with ${code}`);
    return { intervals: JSON.parse(output) };
  } finally {
    home.remove();
  }
}

function hasRenderNode() {
  try {
    return readdirSync("/dev/dri").some((name) => name.startsWith("renderD"));
  } catch {
    return false;
  }
}

// Runs `fn` in the page without holding the driver's script budget: it
// starts there, and its result is polled.
async function inPageLong(browser, fn, arg, what) {
  // A script of the driver's own: the page's policy allows no eval.
  await browser.execute(
    `window.__benchDone = undefined;
    Promise.resolve((${fn.toString()})(arguments[0])).then(
      (result) => (window.__benchDone = { result }),
      (error) => (window.__benchDone = { error: String(error) }));`,
    arg,
  );
  const done = await waitFor(async () => (await inPage(browser, () => window.__benchDone)).value, { timeout: 600_000, interval: 500, what });
  if (done.error) throw new Error(`${what}: ${done.error}`);
  return done.result;
}

// In the page: a 10 ms timer whose late ticks are the main thread's blocks,
// and long tasks where the engine reports them.
function installProbe() {
  const probe = { blocks: [], longTasks: [], longTaskSupported: PerformanceObserver.supportedEntryTypes.includes("longtask") };
  let last = performance.now();
  setInterval(() => {
    const now = performance.now();
    if (now - last > 50) probe.blocks.push(now - last - 10);
    last = now;
  }, 10);
  if (probe.longTaskSupported) {
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) probe.longTasks.push(entry.duration);
    }).observe({ type: "longtask" });
  }
  window.__benchProbe = probe;
  return probe.longTaskSupported;
}

// In the page: scrolls to the end frame after frame until the feed has
// loaded its last page (a long feed keeps only the rows near the viewport in
// the document); answers the time it took.
async function loadAll() {
  const scroller = document.getElementById("app-scroller");
  const more = () => [...document.querySelectorAll("main button")].some((button) => /Show more|Loading/.test(button.textContent));
  const started = performance.now();
  do {
    scroller.scrollTo(0, scroller.scrollHeight);
    await new Promise((resolve) => requestAnimationFrame(resolve));
    if (performance.now() - started > 300_000) throw new Error("the feed still offers more after 300 s");
  } while (more());
  return { ms: performance.now() - started, elements: document.getElementsByTagName("*").length, cards: document.getElementsByTagName("article").length };
}

// In the page: from the top, `step` pixels a frame down for at most `frames`
// frames (or to the end), then back up; every frame interval and the blocks
// seen meanwhile.
async function scrollRun({ step, frames }) {
  const scroller = document.getElementById("app-scroller");
  const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
  scroller.scrollTo(0, 0);
  await frame();
  await new Promise((resolve) => setTimeout(resolve, 500));
  const probe = window.__benchProbe;
  probe.blocks = [];
  probe.longTasks = [];
  const intervals = [];
  let last = await frame();
  // Step 0: the frames of the page standing still, for comparison.
  for (const direction of step === 0 ? [0] : [1, -1]) {
    for (let i = 0; i < frames; i++) {
      scroller.scrollBy(0, direction * step);
      const now = await frame();
      intervals.push(now - last);
      last = now;
      const end = scroller.scrollHeight - scroller.clientHeight - 1;
      if (direction > 0 ? scroller.scrollTop >= end : direction < 0 && scroller.scrollTop <= 0) break;
    }
  }
  return { intervals, blocks: [...probe.blocks], longTasks: [...probe.longTasks] };
}

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.max(0, Math.ceil(p * sorted.length) - 1)];
};
const median = (values) => percentile(values, 0.5);
const spread = (values, digits = 0) => `${Math.min(...values).toFixed(digits)}–${Math.max(...values).toFixed(digits)}`;

// Frame count, median interval, 95th percentile and worst (medians over the
// runs, with their spread) and the gaps over 50 ms in each run.
function frameFigures(runs) {
  const p95 = runs.map((run) => percentile(run.intervals, 0.95));
  const worst = runs.map((run) => Math.max(...run.intervals));
  const gaps = runs.map((run) => run.intervals.filter((v) => v > 50).length);
  return `${median(runs.map((run) => run.intervals.length))} | ${median(runs.map((run) => median(run.intervals))).toFixed(1)} | ${median(p95).toFixed(1)} (${spread(p95, 1)}) | ${median(worst).toFixed(0)} (${spread(worst)}) | ${gaps.join(", ")}`;
}

async function runProgram(variant) {
  const home = makeHome();
  const app = await launch({ home, env: variant ? { ORVELLO_BENCH_ENGINE: variant } : {} });
  const family = () => app.programPids.flatMap(familyOf);
  try {
    const { browser } = app;
    await browser.execute(() => {
      localStorage.setItem("vm.consent.v1", JSON.stringify({ version: "2026-11-25", acceptedAt: 1 }));
      localStorage.setItem("vm.settings.v1", JSON.stringify({ uiLanguage: "en", contentLanguages: ["uk", "ru", "en"] }));
      location.hash = "#/";
    });
    await browser.refresh();
    const homeShown = async () => (await inPage(browser, () => document.querySelectorAll("main article").length > 0)).value;
    await waitFor(homeShown, { timeout: 60_000, what: "the home page" });
    await sleep(IDLE_S);
    const homeMiB = pssMiB(family());

    await browser.execute((hash) => (location.hash = hash), FEED);
    // The feed's own button for its next page, not home's cards still there.
    const feedShown = async () =>
      (await inPage(browser, () => [...document.querySelectorAll("main button")].some((button) => /Show more|Loading/.test(button.textContent)))).value;
    await waitFor(feedShown, { timeout: 60_000, what: "the feed" });
    const longTaskSupported = (await inPage(browser, installProbe)).value;
    if (variant.split(",").includes("noblur")) {
      await browser.execute(() => {
        for (const bar of document.querySelectorAll("header")) bar.style.backdropFilter = bar.style.webkitBackdropFilter = "none";
      });
    }
    if (variant.split(",").includes("blankcards")) {
      await browser.execute(() => {
        // A constructed sheet: the page's policy refuses inline style elements.
        const sheet = new CSSStyleSheet();
        sheet.replaceSync("main article { visibility: hidden !important; }");
        document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
      });
    }
    const load = await inPageLong(browser, loadAll, null, "every card");
    const runs = [];
    for (const step of STEPS) runs.push({ step, ...(await inPageLong(browser, scrollRun, { step, frames: FRAMES }, `scrolling ${step} px a frame`)) });
    const feedMiB = pssMiB(family());

    await browser.execute(() => (location.hash = "#/"));
    await waitFor(homeShown, { timeout: 60_000, what: "home again" });
    await sleep(IDLE_S);
    const backMiB = pssMiB(family());
    return { homeMiB, feedMiB, backMiB, load, runs, longTaskSupported };
  } finally {
    await app.close();
    home.remove();
  }
}

const api = await startCatalogueServer({ port: API_PORT, videoCount: CARDS });
const names = VARIANTS.map((v) => v || "as built");
const results = Object.fromEntries(names.map((name) => [name, []]));
const bare = [];
const bareScrolls = [];
const loads = [];
// A round that fails ends the run; the rounds done are still reported.
let stopped = null;
try {
  for (let round = 0; round < ROUNDS; round++) {
    process.stderr.write(`feed bench: round ${round + 1} of ${ROUNDS}\n`);
    const order = VARIANTS.map((_, i) => VARIANTS[(i + round) % VARIANTS.length]);
    const roundLoad = [os.loadavg()[0]];
    bare.push(await barePss());
    const scrolled = [];
    for (const step of STEPS.filter((step) => step > 0)) scrolled.push({ step, ...(await bareScroll(step)) });
    bareScrolls.push(scrolled);
    for (const variant of order) {
      results[variant || "as built"].push(await runProgram(variant));
      roundLoad.push(os.loadavg()[0]);
    }
    loads.push(roundLoad);
  }
} catch (error) {
  stopped = error;
} finally {
  await api.close();
}
if (loads.length === 0) throw stopped;

console.log(
  `feed of ${CARDS} cards in the web view, ${loads.length} rounds${stopped ? ` (stopped in round ${loads.length + 1}: ${stopped.message})` : ""}; load average (1 min) per round: ${loads.map((l) => l.map((x) => x.toFixed(1)).join("/")).join(", ")} on ${os.cpus().length} cores`,
);
console.log(`bare window PSS after ${IDLE_S} s idle, MiB: ${median(bare).toFixed(0)} (${spread(bare)})`);
for (const name of names) {
  const r = results[name].slice(0, loads.length);
  const bareMedian = median(bare);
  const line = (label, values) => `${label} ${median(values).toFixed(0)} (${spread(values)}) ×${(median(values) / bareMedian).toFixed(2)}`;
  console.log(`\n${name}: long tasks reported by the engine: ${r[0].longTaskSupported ? "yes" : "no (blocks from a 10 ms timer)"}`);
  console.log(
    `  PSS MiB median (spread) ×bare: ${line("home", r.map((x) => x.homeMiB))}; ${line("after scrolling", r.map((x) => x.feedMiB))}; ${line("home again", r.map((x) => x.backMiB))}`,
  );
  console.log(`  loading every card: ${median(r.map((x) => x.load.ms / 1000)).toFixed(1)} s (${spread(r.map((x) => x.load.ms / 1000), 1)}); DOM elements ${r[0].load.elements}, cards in it ${r[0].load.cards}`);
  console.log("  step px | frames | p50 ms | p95 ms median (spread) | worst ms median (spread) | gaps > 50 ms | blocks > 50 ms (longest)");
  for (const [i, step] of STEPS.entries()) {
    const runs = r.map((x) => x.runs[i]);
    const blocks = runs.map((run) => [...run.blocks, ...run.longTasks.filter((v) => v > 50)]);
    const longest = Math.max(0, ...blocks.flat());
    console.log(`  ${step} | ${frameFigures(runs)} | ${blocks.map((b) => b.length).join(", ")} (${longest.toFixed(0)})`);
  }
}
console.log(`\nbare window, 300 plain cards in a scroll container${hasRenderNode() ? "" : ", drawn without compositing as the program is here"}:`);
console.log("  step px | frames | p50 ms | p95 ms median (spread) | worst ms median (spread) | gaps > 50 ms");
for (const [i, step] of STEPS.filter((step) => step > 0).entries()) {
  console.log(`  ${step} | ${frameFigures(bareScrolls.map((round) => round[i]))}`);
}
