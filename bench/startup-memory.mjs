// Start-up (launch to first paint) and memory after 10 s idle of the
// program, each against a bare WebKitGTK window loading an empty page in
// the same run; then the program's memory 10 s after its window was closed
// (it hides and runs on). Every round runs each subject once, in a rotating order, so
// the machine's load falls on all of them alike. Measurements only: prints
// medians, spread and ratios to the bare window.
//
// BENCH_ROUNDS: rounds (default 5).
// BENCH_VARIANTS: program variants, ";"-separated engine settings as
//   ORVELLO_BENCH_ENGINE reads them ("" is the program as built), e.g.
//   ";compositing=off". Default: the program as built.
// BENCH_SCREEN: "home" (default: consent given once, the demo catalogue's
//   home page) or "consent" (a fresh profile each start).
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const PROBE = path.join(ROOT, "build/bench/paint-probe");
const BARE = path.join(ROOT, "build/bench/bare-webview");
const APP = path.join(ROOT, "build/orvello");
const XCLOSE = path.join(ROOT, "build/bench/xclose");
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 5);
const VARIANTS = (process.env.BENCH_VARIANTS ?? "").split(";");
const SCREEN = process.env.BENCH_SCREEN ?? "home";
const IDLE_MS = 10_000;

// name on screen, colour painted half-way across and a quarter down, command
const subjects = {
  bare: { name: "bare-webview", colour: "ffffff", command: [BARE], env: {} },
};
for (const variant of VARIANTS) {
  // The boot page's light background (--bg #f6f5f2).
  subjects[`app ${variant || "as built"}`] = {
    name: "Orvello",
    colour: "f6f5f2",
    command: [APP],
    env: variant ? { ORVELLO_BENCH_ENGINE: variant } : {},
    app: true,
  };
}

function tree(pid) {
  const pids = [pid];
  for (const task of readdirSync(`/proc/${pid}/task`)) {
    const children = readFileSync(`/proc/${pid}/task/${task}/children`, "utf8").trim();
    if (children) for (const child of children.split(/\s+/).map(Number)) pids.push(...tree(child));
  }
  return pids;
}

function rollup(pid) {
  try {
    const text = readFileSync(`/proc/${pid}/smaps_rollup`, "utf8");
    return { pss: Number(text.match(/^Pss:\s+(\d+) kB/m)[1]), rss: Number(text.match(/^Rss:\s+(\d+) kB/m)[1]) };
  } catch {
    return { pss: 0, rss: 0 };
  }
}

function stop(pid) {
  try {
    process.kill(pid, "SIGTERM");
  } catch {
    return;
  }
  for (let i = 0; i < 200; i++) {
    try {
      process.kill(pid, 0);
    } catch {
      return;
    }
    spawnSync("sleep", ["0.05"]);
  }
  try {
    process.kill(pid, "SIGKILL");
  } catch {}
}

function profile() {
  const home = mkdtempSync(path.join(os.tmpdir(), "orvello-bench-"));
  return { home, env: { XDG_DATA_HOME: `${home}/data`, XDG_CACHE_HOME: `${home}/cache`, XDG_CONFIG_HOME: `${home}/config` } };
}

// Starts a subject under the paint probe; the program also writes its own
// first-contentful-paint mark into `mark` when asked to.
function launch(subject, env, mark) {
  const out = execFileSync(PROBE, [subject.name, subject.colour, ...subject.command], {
    env: { ...process.env, ...env, ...subject.env, ...(mark ? { PROBE_PROGRAM_STDOUT: mark, ORVELLO_BENCH_FIRST_PAINT: "1" } : {}) },
    encoding: "utf8",
  }).trim();
  const [ms, pid] = out.split(" ").map(Number);
  if (!Number.isFinite(ms)) throw new Error(`${subject.name} did not paint: ${out}`);
  return { ms, pid };
}

function readMark(file) {
  try {
    const found = readFileSync(file, "utf8").match(/^first-contentful-paint (\d+)$/m);
    return found ? Number(found[1]) : null;
  } catch {
    return null;
  }
}

// Gives consent in a profile the home page runs from afterwards: the
// accept button is the consent screen's last focusable element.
function consentedProfile() {
  const p = profile();
  const { pid } = launch(Object.values(subjects).find((s) => s.app), p.env);
  let window = "";
  for (let i = 0; i < 200 && !window; i++) {
    window = xdotool("search", "--name", "^Orvello$").split("\n")[0];
    if (!window) spawnSync("sleep", ["0.05"]);
  }
  // Let the consent screen render before keys reach it.
  spawnSync("sleep", ["3"]);
  xdotool("windowactivate", "--sync", window);
  xdotool("key", "--window", window, "shift+Tab", "Return");
  spawnSync("sleep", ["2"]);
  stop(pid);
  return p;
}

const treeMemory = (pid) =>
  tree(pid).reduce(
    (sum, p) => {
      const r = rollup(p);
      return { pss: sum.pss + r.pss, rss: sum.rss + r.rss };
    },
    { pss: 0, rss: 0 },
  );

const xdotool = (...args) => spawnSync("xdotool", args, { encoding: "utf8" }).stdout.trim();

function measure(subject, { idle, env }) {
  const own = env ? null : profile();
  const markFile = subject.app ? path.join(os.tmpdir(), `orvello-bench-mark-${process.pid}`) : null;
  const { ms, pid } = launch(subject, env ?? own.env, markFile);
  let memory = null;
  let hidden = null;
  if (idle) {
    spawnSync("sleep", [String(IDLE_MS / 1000)]);
    memory = treeMemory(pid);
    if (subject.app) {
      spawnSync(XCLOSE, [xdotool("search", "--pid", String(pid), "--name", "^Orvello$").split("\n")[0]]);
      spawnSync("sleep", [String(IDLE_MS / 1000)]);
      hidden = treeMemory(pid);
    }
  }
  stop(pid);
  const mark = markFile ? readMark(markFile) : null;
  if (markFile) rmSync(markFile, { force: true });
  if (own) rmSync(own.home, { recursive: true, force: true });
  return { ms, mark, memory, hidden };
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const spread = (values) => `${Math.min(...values)}–${Math.max(...values)}`;
const mib = (kib) => Math.round(kib / 1024);

const home = SCREEN === "home" ? consentedProfile() : null;
const envOf = (subject) => (subject.app && home ? home.env : undefined);

// One unmeasured start of each warms the disk cache.
for (const subject of Object.values(subjects)) measure(subject, { idle: false, env: envOf(subject) });

const keys = Object.keys(subjects);
const results = Object.fromEntries(keys.map((key) => [key, { ms: [], mark: [], pss: [], rss: [], hiddenPss: [], hiddenRss: [] }]));
const loads = [];
for (let round = 0; round < ROUNDS; round++) {
  const order = keys.map((_, i) => keys[(i + round) % keys.length]);
  for (const key of order) {
    const { ms, mark, memory, hidden } = measure(subjects[key], { idle: true, env: envOf(subjects[key]) });
    results[key].ms.push(ms);
    if (mark !== null) results[key].mark.push(mark);
    results[key].pss.push(mib(memory.pss));
    results[key].rss.push(mib(memory.rss));
    if (hidden) {
      results[key].hiddenPss.push(mib(hidden.pss));
      results[key].hiddenRss.push(mib(hidden.rss));
    }
  }
  loads.push(os.loadavg()[0]);
}
if (home) rmSync(home.home, { recursive: true, force: true });

const bare = results.bare;
console.log(
  `${ROUNDS} rounds, screen ${SCREEN}; load average (1 min) during the rounds ${loads.map((l) => l.toFixed(0)).join(" ")} on ${os.cpus().length} cores`,
);
console.log("subject | first paint ms median (spread) | ratio | PSS MiB median (spread) | ratio | RSS MiB median (spread) | ratio");
for (const key of keys) {
  const r = results[key];
  const row = ["ms", "pss", "rss"].map((m) => `${median(r[m])} (${spread(r[m])}) | ${(median(r[m]) / median(bare[m])).toFixed(2)}`);
  console.log(`${key} | ${row.join(" | ")}`);
}
for (const key of keys.filter((k) => subjects[k].app)) {
  const r = results[key];
  const row = [
    ["hiddenPss", "pss"],
    ["hiddenRss", "rss"],
  ].map(([m, b]) => `${median(r[m])} (${spread(r[m])}) | ${(median(r[m]) / median(bare[b])).toFixed(2)}`);
  console.log(`${key}, 10 s after its window was closed (hidden) | - | - | ${row.join(" | ")}`);
}
for (const key of keys.filter((k) => subjects[k].app)) {
  const marks = results[key].mark;
  console.log(`${key}: the program's own first-contentful-paint mark, ms since launch: ${marks.length ? `${median(marks)} (${spread(marks)})` : "none printed"}`);
}
