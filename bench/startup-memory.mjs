// Start-up (launch to first paint) and memory after 10 s idle of the
// program, each against a bare WebKitGTK window loading an empty page in
// the same run. Measurements only: prints the figures and their ratios.
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const PROBE = path.join(ROOT, "build/bench/paint-probe");
const BARE = path.join(ROOT, "build/bench/bare-webview");
const APP = path.join(ROOT, "build/orvello");
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 5);
const IDLE_MS = 10_000;

// name on screen, colour painted half-way across and a quarter down, command
const subjects = {
  bare: { name: "bare-webview", colour: "ffffff", command: [BARE] },
  // The boot page's light background (--bg #f6f5f2).
  app: { name: "Orvello", colour: "f6f5f2", command: [APP] },
};

function tree(pid) {
  const pids = [pid];
  for (const task of readdirSync(`/proc/${pid}/task`)) {
    const children = readFileSync(`/proc/${pid}/task/${task}/children`, "utf8").trim();
    if (children) for (const child of children.split(/\s+/).map(Number)) pids.push(...tree(child));
  }
  return pids;
}

function pssKiB(pid) {
  try {
    const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, "utf8");
    return Number(rollup.match(/^Pss:\s+(\d+) kB/m)[1]);
  } catch {
    return 0;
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

function measure(subject, { idle }) {
  const home = mkdtempSync(path.join(os.tmpdir(), "orvello-bench-"));
  const env = { ...process.env, XDG_DATA_HOME: `${home}/data`, XDG_CACHE_HOME: `${home}/cache`, XDG_CONFIG_HOME: `${home}/config` };
  const out = execFileSync(PROBE, [subject.name, subject.colour, ...subject.command], { env, encoding: "utf8" }).trim();
  const [ms, pid] = out.split(" ").map(Number);
  let memory = null;
  if (idle) {
    spawnSync("sleep", [String(IDLE_MS / 1000)]);
    memory = tree(pid).reduce((sum, p) => sum + pssKiB(p), 0);
  }
  stop(pid);
  rmSync(home, { recursive: true, force: true });
  return { ms, memory };
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

// One unmeasured start of each warms the disk cache.
for (const subject of Object.values(subjects)) measure(subject, { idle: false });

const results = { bare: { ms: [], memory: [] }, app: { ms: [], memory: [] } };
for (let round = 0; round < ROUNDS; round++) {
  for (const key of round % 2 ? ["app", "bare"] : ["bare", "app"]) {
    const { ms } = measure(subjects[key], { idle: false });
    results[key].ms.push(ms);
  }
}
for (const key of ["bare", "app"]) results[key].memory.push(measure(subjects[key], { idle: true }).memory);

const startBare = median(results.bare.ms);
const startApp = median(results.app.ms);
const memBare = median(results.bare.memory);
const memApp = median(results.app.memory);
console.log(`start-up to first paint (median of ${ROUNDS}): bare ${startBare} ms, app ${startApp} ms, ratio ${(startApp / startBare).toFixed(2)}`);
console.log(`  runs: bare ${results.bare.ms.join(" ")}; app ${results.app.ms.join(" ")}`);
console.log(`memory after ${IDLE_MS / 1000} s idle (PSS of all processes): bare ${(memBare / 1024).toFixed(1)} MiB, app ${(memApp / 1024).toFixed(1)} MiB, ratio ${(memApp / memBare).toFixed(2)}`);
