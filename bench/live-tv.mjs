// The live TV in the real web view (the fixture program, whose stream is a
// loopback HLS server): what 60 s of playing costs the page's main thread and
// the rest of the program, and how much memory it holds while playing and
// after leaving the page. Measurements only: it prints figures.
//
// Each run: the live page, idle for IDLE_S (the base line); the TV page, once
// it plays, for PLAY_S; then back to the live page, and memory again after
// AFTER_S. Runs: hls.js on the tests' small stream and on a 1280×720 one, and
// the web view's own HLS playback on the larger one. BENCH_RUNS picks some
// ("hls:320x180,native:1280x720"), BENCH_PLAY_S another playing time.
import { readFileSync, readdirSync } from "node:fs";
import { startHlsServer } from "../tests/fixtures/hls-server.mjs";
import { STREAM_PORT, familyOf, goTo, inPage, launch, makeHome, openConsented, waitFor } from "../tests/desktop/harness.mjs";

const RUNS = (process.env.BENCH_RUNS ?? "hls:320x180,hls:1280x720,native:1280x720").split(",").map((run) => {
  const [mode, size] = run.split(":");
  return { mode, size };
});
const IDLE_S = 10;
const PLAY_S = Number(process.env.BENCH_PLAY_S ?? 60);
const AFTER_S = [10, 30];
const TICKS = 100; // clock ticks a second in /proc (USER_HZ)

const sleep = (s) => new Promise((resolve) => setTimeout(resolve, s * 1000));

function readProc(path) {
  try {
    return readFileSync(path, "utf8");
  } catch {
    return null;
  }
}

// utime + stime of a /proc stat line, in seconds (fields after the command's closing parenthesis).
function cpuOf(stat) {
  if (!stat) return 0;
  const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
  return (Number(fields[11]) + Number(fields[12])) / TICKS;
}

const commOf = (pid) => (readProc(`/proc/${pid}/comm`) ?? "?").trim();

/** CPU seconds of each process of the family, and of each web process's main thread. */
function cpuSnapshot(pids) {
  const byProcess = new Map();
  const mainThreads = new Map();
  for (const pid of pids) {
    byProcess.set(pid, cpuOf(readProc(`/proc/${pid}/stat`)));
    if (commOf(pid).startsWith("WebKitWebProces")) mainThreads.set(pid, cpuOf(readProc(`/proc/${pid}/task/${pid}/stat`)));
  }
  return { byProcess, mainThreads };
}

/** The busiest threads of the web processes between two moments: name and CPU seconds. */
function threadSnapshot(pids) {
  const threads = new Map();
  for (const pid of pids) {
    if (!commOf(pid).startsWith("WebKitWebProces")) continue;
    for (const tid of readdirSync(`/proc/${pid}/task`)) {
      const comm = (readProc(`/proc/${pid}/task/${tid}/comm`) ?? "?").trim();
      threads.set(`${pid}/${tid}`, { comm: tid === String(pid) ? "main" : comm, cpu: cpuOf(readProc(`/proc/${pid}/task/${tid}/stat`)) });
    }
  }
  return threads;
}

function pssMiB(pids) {
  let kib = 0;
  for (const pid of pids) {
    const rollup = readProc(`/proc/${pid}/smaps_rollup`);
    if (rollup) kib += Number(rollup.match(/^Pss:\s+(\d+) kB/m)?.[1] ?? 0);
  }
  return kib / 1024;
}

const sum = (map) => [...map.values()].reduce((a, b) => a + b, 0);

async function pageState(browser) {
  return (
    await inPage(browser, () => {
      const video = document.querySelector("video");
      if (!video) return null;
      const quality = video.getVideoPlaybackQuality?.();
      return { time: video.currentTime, paused: video.paused, ready: video.readyState, src: video.src, dropped: quality?.droppedVideoFrames ?? null, frames: quality?.totalVideoFrames ?? null };
    })
  ).value;
}

async function measure({ mode, size }) {
  const stream = await startHlsServer({ port: STREAM_PORT, size, window: 30 });
  const home = makeHome();
  const env = mode === "native" ? { WEBKIT_GST_ENABLE_HLS_SUPPORT: "1" } : {};
  const app = await launch({ home, env });
  try {
    const { browser } = app;
    await openConsented(browser, { route: "#/live" });
    await waitFor(async () => (await inPage(browser, () => document.querySelector("h1")?.textContent)).value === "Live streams", { what: "the live page" });
    if (mode === "native") {
      await browser.execute(() => {
        window.MediaSource = undefined;
        window.ManagedMediaSource = undefined;
      });
    }
    const family = () => app.programPids.flatMap(familyOf);

    const idleFrom = cpuSnapshot(family());
    await sleep(IDLE_S);
    const idleTo = cpuSnapshot(family());
    const baseMiB = pssMiB(family());

    await goTo(browser, "#/live/tv/live-tv");
    const started = await waitFor(async () => {
      const state = await pageState(browser);
      return state && !state.paused && state.time > 0 ? state : null;
    }, { timeout: 60_000, what: "the stream to play" }).catch(async (error) => {
      throw new Error(`${error.message}; the element: ${JSON.stringify(await pageState(browser))}`);
    });

    const pids = family();
    const from = cpuSnapshot(pids);
    const threadsFrom = threadSnapshot(pids);
    const fromTime = Date.now();
    await sleep(PLAY_S);
    const to = cpuSnapshot(pids);
    const threadsTo = threadSnapshot(pids);
    const seconds = (Date.now() - fromTime) / 1000;
    const playing = await pageState(browser);
    const playingMiB = pssMiB(family());

    await goTo(browser, "#/live");
    const leftAt = stream.requests.length;
    const after = [];
    let waited = 0;
    for (const s of AFTER_S) {
      await sleep(s - waited);
      waited = s;
      after.push({ s, mib: pssMiB(family()) });
    }

    const mainRate = (sum(to.mainThreads) - sum(from.mainThreads)) / seconds;
    const idleMainRate = (sum(idleTo.mainThreads) - sum(idleFrom.mainThreads)) / IDLE_S;
    const allRate = (sum(to.byProcess) - sum(from.byProcess)) / seconds;
    const busiest = [...threadsTo.entries()]
      .map(([key, { comm, cpu }]) => ({ comm, cpu: cpu - (threadsFrom.get(key)?.cpu ?? 0) }))
      .filter((thread) => thread.cpu > 0)
      .reduce((groups, thread) => groups.set(thread.comm, (groups.get(thread.comm) ?? 0) + thread.cpu), new Map());
    return {
      run: `${mode} ${size}`,
      played: playing ? playing.time - started.time : null,
      src: started.src.slice(0, 5),
      dropped: playing ? `${playing.dropped}/${playing.frames}` : "?",
      idleMainPct: idleMainRate * 100,
      mainPct: mainRate * 100,
      allPct: allRate * 100,
      baseMiB,
      playingMiB,
      after,
      requestsAfterLeaving: stream.requests.length - leftAt,
      threads: [...busiest.entries()].sort((a, b) => b[1] - a[1]).slice(0, 6).map(([comm, cpu]) => `${comm} ${((cpu / seconds) * 100).toFixed(1)}%`),
    };
  } finally {
    await app.close();
    await stream.close();
    home.remove();
  }
}

const results = [];
for (const run of RUNS) {
  process.stderr.write(`live TV bench: ${run.mode} ${run.size}…\n`);
  // A run whose stream never starts is a finding too: say where the element stood.
  results.push(await measure(run).catch((error) => ({ run: `${run.mode} ${run.size}`, failed: error.message })));
}

const f = (n, digits = 1) => n.toFixed(digits).padStart(7);
console.log(`live TV in the web view, ${PLAY_S} s of play (CPU in % of one core; memory PSS of every process of the program, MiB)`);
console.log("run                   played  main idle  main play  program play   base MiB  playing MiB  " + AFTER_S.map((s) => `left +${s}s`).join("  ") + "  requests after leaving");
for (const r of results) {
  if (r.failed) {
    console.log(`${r.run.padEnd(20)} did not play: ${r.failed}`);
    continue;
  }
  console.log(
    `${r.run.padEnd(20)} ${f(r.played ?? NaN)}s  ${f(r.idleMainPct)}%  ${f(r.mainPct)}%    ${f(r.allPct)}%     ${f(r.baseMiB)}     ${f(r.playingMiB)}  ` +
      r.after.map((a) => `${f(a.mib)}  `).join(" ") +
      `  ${r.requestsAfterLeaving}`,
  );
  console.log(`  ${r.src} source, dropped/total frames ${r.dropped}; busiest web-process threads: ${r.threads.join(", ")}`);
}
