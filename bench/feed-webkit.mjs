// A feed of 2,000 cards in the real web view (the fixture program on the
// fixture catalogue API), for each engine variant, alternating every round:
// - frame intervals (requestAnimationFrame) and main-thread blocks while the
//   feed scrolls at three speeds, each down from the top and back up;
// - PSS of the program's processes (and of its web process alone, and its
//   anonymous part: the heaps, which other WebKit programs on the machine do
//   not share as they share the libraries) after 10 s idle on the home page,
//   after the scrolling, and 10 s after returning home; the whole scroll is
//   done more than once (passes), so memory that a second pass adds shows; a
//   bare WebKitGTK window after 10 s idle in the same round is the yardstick;
// - for scrolling, the yardstick is the bare window scrolling 300 plain
//   cards (bench/bare-scroll.html) at the same speeds in each round; the 95th
//   percentile is also given as a ratio to the bare window's.
// Measurements only: it prints figures.
//
// BENCH_VARIANTS: ";"-separated engine settings as ORVELLO_BENCH_ENGINE reads
//   them ("" is the program as built). Default ";compositing=off". The item
//   "noblur" takes the top bar's backdrop filter away before scrolling; the
//   items of STYLE_VARIANTS restyle the cards ("blankcards" hides every card,
//   keeping its place, which leaves what scrolling the page costs without
//   them; the others hide one part, to see what drawing it costs, or contain
//   the rows or the cards, to see what containment buys). The item
//   "binary=PATH" runs another build of the fixture program (relative to the
//   checkout), so two builds of the front end alternate in the same rounds.
//   Items "env:NAME=VALUE" go to the program's environment, which its web
//   process inherits (the script engine reads its JSC_ options there).
// BENCH_ROUNDS (default 3), BENCH_CARDS (default 2000), BENCH_STEPS (pixels
//   a frame, default 0,40,120,600; 0 stands still), BENCH_FRAMES (most frames
//   each way, 600), BENCH_PASSES (default 2), BENCH_IDLE (seconds idle before
//   each memory figure on the home page, default 10), BENCH_SETTLE (seconds:
//   the web process's heaps home again every 10 s up to then, to tell what a
//   later collection gives back from what stays; default 0, none).
import { spawn } from "node:child_process";
import { readdirSync, readFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { startCatalogueServer } from "../tests/fixtures/catalogue-server.mjs";
import { API_PORT, ROOT, awaitEnd, familyOf, goTo, inPage, launch, makeHome, openConsented, waitFor } from "../tests/desktop/harness.mjs";

const VARIANTS = (process.env.BENCH_VARIANTS ?? ";compositing=off").split(";");
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 3);
const CARDS = Number(process.env.BENCH_CARDS ?? 2000);
const STEPS = (process.env.BENCH_STEPS ?? "0,40,120,600").split(",").map(Number);
const FRAMES = Number(process.env.BENCH_FRAMES ?? 600);
const PASSES = Number(process.env.BENCH_PASSES ?? 2);
const IDLE_S = Number(process.env.BENCH_IDLE ?? 10);
const SETTLE_S = Number(process.env.BENCH_SETTLE ?? 0);
// Every fixture title holds ": ", so this search matches every video.
const FEED = `#/search?q=${encodeURIComponent(":")}`;
const BARE = path.join(ROOT, "build/bench/bare-webview");

// Variant items that restyle the feed before it scrolls, to see what drawing a
// part of the cards costs or what containing them buys.
const STYLE_VARIANTS = {
  blankcards: "main article { visibility: hidden !important; }",
  hidesvg: "main article svg { visibility: hidden !important; }",
  noclip: "main article .overflow-hidden { overflow: visible !important; }",
  noring: "main article .ring-1 { box-shadow: none !important; }",
  hidemenu: "main article button { visibility: hidden !important; }",
  hidetext: "main article h3, main article h3 ~ * { visibility: hidden !important; }",
  // Containment: layout and style only, as paint containment would clip a
  // card's hover growth and its focus ring at the box's edge.
  containrows: "main [data-row] { contain: layout style; }",
  containcards: "main article { contain: layout style; }",
};

const sleep = (s) => new Promise((resolve) => setTimeout(resolve, s * 1000));

function pssMiB(pids) {
  return sum(pssByProcess(pids));
}

const sum = (byName) => Object.values(byName).reduce((a, b) => a + b, 0);
const webProcessMiB = (byName) => sum(Object.fromEntries(Object.entries(byName).filter(([name]) => /WebProc/.test(name))));

// PSS in MiB by process name (the program, its web process, its network
// process); with `field` "Pss_Anon", the anonymous part alone: the heaps,
// which other WebKit programs running on the machine do not share, as they
// share the libraries' pages.
function pssByProcess(pids, field = "Pss") {
  const byName = {};
  const pattern = new RegExp(`^${field}:\\s+(\\d+) kB`, "m");
  for (const pid of pids) {
    try {
      const name = readFileSync(`/proc/${pid}/comm`, "utf8").trim();
      const kib = Number(readFileSync(`/proc/${pid}/smaps_rollup`, "utf8").match(pattern)?.[1] ?? 0);
      byName[name] = (byName[name] ?? 0) + kib / 1024;
    } catch {
      // Gone meanwhile.
    }
  }
  return byName;
}

// Both figures, taken together.
const memoryOf = (pids) => ({ pss: pssByProcess(pids), anon: pssByProcess(pids, "Pss_Anon") });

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
  const items = variant.split(",");
  const binary = items.find((item) => item.startsWith("binary="))?.slice("binary=".length);
  const app = await launch({
    home,
    env: {
      ...(variant ? { ORVELLO_BENCH_ENGINE: variant } : {}),
      // "env:NAME=VALUE" items go to the program's environment (its web
      // process inherits it), e.g. the script engine's JSC_ options.
      ...Object.fromEntries(items.filter((item) => item.startsWith("env:")).map((item) => item.slice(4).split(/=(.*)/s, 2))),
    },
    ...(binary ? { binary: path.resolve(ROOT, binary) } : {}),
  });
  const family = () => app.programPids.flatMap(familyOf);
  try {
    const { browser } = app;
    await openConsented(browser, { settings: { uiLanguage: "en", contentLanguages: ["uk", "ru", "en"] } });
    const homeShown = async () => (await inPage(browser, () => document.querySelectorAll("main article").length > 0)).value;
    await waitFor(homeShown, { timeout: 60_000, what: "the home page" });
    await sleep(IDLE_S);
    const homeBy = memoryOf(family());

    // The feed's own button for its next page, not home's cards still there.
    const feedShown = async () =>
      (await inPage(browser, () => [...document.querySelectorAll("main button")].some((button) => /Show more|Loading/.test(button.textContent)))).value;
    const passes = [];
    for (let pass = 0; pass < PASSES; pass++) {
      await goTo(browser, FEED);
      if (pass === 0) await waitFor(feedShown, { timeout: 60_000, what: "the feed" });
      else await waitFor(async () => (await inPage(browser, () => document.querySelectorAll("main [data-row]").length > 0)).value, { timeout: 60_000, what: "the feed again" });
      const longTaskSupported = (await inPage(browser, installProbe)).value;
      if (items.includes("noblur")) {
        await browser.execute(() => {
          for (const bar of document.querySelectorAll("header")) bar.style.backdropFilter = bar.style.webkitBackdropFilter = "none";
        });
      }
      const sheets = items.map((item) => STYLE_VARIANTS[item]).filter(Boolean);
      if (sheets.length) {
        await browser.execute((rules) => {
          // A constructed sheet: the page's policy refuses inline style elements.
          const sheet = new CSSStyleSheet();
          sheet.replaceSync(rules);
          document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
        }, sheets.join("\n"));
      }
      const load = await inPageLong(browser, loadAll, null, "every card");
      const runs = [];
      for (const step of STEPS) runs.push({ step, ...(await inPageLong(browser, scrollRun, { step, frames: FRAMES }, `scrolling ${step} px a frame`)) });
      const feedBy = memoryOf(family());

      await goTo(browser, "#/");
      await waitFor(homeShown, { timeout: 60_000, what: "home again" });
      await sleep(IDLE_S);
      const backBy = memoryOf(family());
      // Then every 10 s up to BENCH_SETTLE: whether what stays is collected later.
      const settle = [];
      for (let waited = IDLE_S + 10; waited <= SETTLE_S; waited += 10) {
        await sleep(10);
        settle.push({ waited, anon: webProcessMiB(memoryOf(family()).anon) });
      }
      passes.push({ feedBy, backBy, settle, load, runs, longTaskSupported });
    }
    return { homeBy, passes };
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
const bareP95 = (step) => {
  const i = STEPS.filter((s) => s > 0).indexOf(step);
  return i < 0 ? null : median(bareScrolls.map((round) => percentile(round[i].intervals, 0.95)));
};
for (const name of names) {
  const r = results[name].slice(0, loads.length);
  const bareMedian = median(bare);
  const mib = (values) => `${median(values).toFixed(0)} (${spread(values)})`;
  const first = r[0].passes[0];
  console.log(`\n${name}: long tasks reported by the engine: ${first.longTaskSupported ? "yes" : "no (blocks from a 10 ms timer)"}`);
  const figures = [
    ["PSS, all processes", (m) => sum(m.pss), true],
    ["PSS, the web process", (m) => webProcessMiB(m.pss), true],
    ["anonymous PSS (heaps), the web process", (m) => webProcessMiB(m.anon), false],
  ];
  for (const [label, pick, againstBare] of figures) {
    const home = r.map((x) => pick(x.homeBy));
    const parts = [`home ${mib(home)}${againstBare ? ` ×bare ${(median(home) / bareMedian).toFixed(2)}` : ""}`];
    for (const p of first ? r[0].passes.keys() : []) {
      const after = r.map((x) => pick(x.passes[p].feedBy));
      const back = r.map((x) => pick(x.passes[p].backBy));
      parts.push(`pass ${p + 1}: after scrolling ${mib(after)}, home again ${mib(back)} ×home ${median(r.map((x, i) => back[i] / home[i])).toFixed(2)}`);
    }
    console.log(`  ${label}, MiB, median (spread): ${parts.join("; ")}`);
  }
  for (const p of r[0].passes.keys()) {
    const passes = r.map((x) => x.passes[p]);
    if (passes[0].settle.length) {
      const samples = passes[0].settle.map(({ waited }, i) => `${waited} s ${passes.map((x) => x.settle[i].anon.toFixed(0)).join("/")}`);
      console.log(`  pass ${p + 1}: web process heaps home again, MiB per round: ${samples.join(", ")}`);
    }
    console.log(
      `  pass ${p + 1}: loading every card ${median(passes.map((x) => x.load.ms / 1000)).toFixed(1)} s (${spread(passes.map((x) => x.load.ms / 1000), 1)}); DOM elements ${passes[0].load.elements}, cards in it ${passes[0].load.cards}`,
    );
    console.log("  step px | frames | p50 ms | p95 ms median (spread) | ×bare p95 | worst ms median (spread) | gaps > 50 ms | blocks > 50 ms (longest)");
    for (const [i, step] of STEPS.entries()) {
      const runs = passes.map((x) => x.runs[i]);
      const blocks = runs.map((run) => [...run.blocks, ...run.longTasks.filter((v) => v > 50)]);
      const longest = Math.max(0, ...blocks.flat());
      const bareStep = bareP95(step);
      const ratio = bareStep ? (median(runs.map((run) => percentile(run.intervals, 0.95))) / bareStep).toFixed(2) : "–";
      const [frames, p50, p95, worst, gaps] = frameFigures(runs).split(" | ");
      console.log(`  ${step} | ${frames} | ${p50} | ${p95} | ${ratio} | ${worst} | ${gaps} | ${blocks.map((b) => b.length).join(", ")} (${longest.toFixed(0)})`);
    }
  }
}
console.log(`\nbare window, 300 plain cards in a scroll container${hasRenderNode() ? "" : ", drawn without compositing as the program is here"}:`);
console.log("  step px | frames | p50 ms | p95 ms median (spread) | worst ms median (spread) | gaps > 50 ms");
for (const [i, step] of STEPS.filter((step) => step > 0).entries()) {
  console.log(`  ${step} | ${frameFigures(bareScrolls.map((round) => round[i]))}`);
}
