// Launch to first paint of the installed fixture program while update
// checks run, against a bare WebKitGTK window loading an empty page, in one
// run. The feed is either reachable (it offers a newer version whose archive
// never arrives, so the check is done and the download still runs while the
// window comes up) or hanging (it never answers). "page" runs start the
// program as usual: the page's own check, once it makes one at start, is
// what they measure; "self-test" runs check from the host at start
// (VM_UPDATE_SELFTEST). Measurements only: prints figures and ratios.
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { startUpdateServer } from "../tests/fixtures/update-server.mjs";
import { PLAYER_PORT } from "../tests/desktop/harness.mjs";
import { NEW_VERSION, installFixture, signed } from "../tests/desktop/update-kit.mjs";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const PROBE = path.join(ROOT, "build/bench/paint-probe");
const BARE = path.join(ROOT, "build/bench/bare-webview");
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 5);

const folder = mkdtempSync(path.join(os.tmpdir(), "orvello-bench-update-"));
const program = installFixture(folder, path.join(folder, "app"));
const server = await startUpdateServer({ port: PLAYER_PORT });
// A signature that reads, so the self-test goes on to the download.
writeFileSync(path.join(folder, "next.tar.gz"), "never served");
const { signature } = signed({ archive: path.join(folder, "next.tar.gz"), version: NEW_VERSION });
const reachable = () => {
  server.setFeed(JSON.stringify({ version: NEW_VERSION, url: server.fileUrl("next.tar.gz"), signature }));
  server.setFile("next.tar.gz", "", { hang: true });
};
const hanging = () => server.setFeed({ hang: true });

// name on screen, colour painted half-way across and a quarter down, command, feed, environment
const subjects = {
  bare: { name: "bare-webview", colour: "ffffff", command: [BARE], feed: reachable, env: {} },
  "page, reachable feed": { name: "Orvello", colour: "f6f5f2", command: [program], feed: reachable, env: {} },
  "page, hanging feed": { name: "Orvello", colour: "f6f5f2", command: [program], feed: hanging, env: {} },
  "self-test, reachable feed": { name: "Orvello", colour: "f6f5f2", command: [program], feed: reachable,
    env: { VM_UPDATE_SELFTEST: "" } },
  "self-test, hanging feed": { name: "Orvello", colour: "f6f5f2", command: [program], feed: hanging,
    env: { VM_UPDATE_SELFTEST: "" } },
};

function tree(pid) {
  const pids = [pid];
  try {
    for (const task of readdirSync(`/proc/${pid}/task`)) {
      const children = readFileSync(`/proc/${pid}/task/${task}/children`, "utf8").trim();
      if (children) for (const child of children.split(/\s+/).map(Number)) pids.push(...tree(child));
    }
  } catch {
    // already gone
  }
  return pids;
}

const alive = (pid) => {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
};

// Ends the program and waits for its web processes too: they write into its
// home as they end.
function stop(pid) {
  const family = tree(pid);
  if (alive(pid)) process.kill(pid, "SIGTERM");
  for (let i = 0; i < 200 && family.some(alive); i++) spawnSync("sleep", ["0.05"]);
  for (const p of family.filter(alive)) process.kill(p, "SIGKILL");
}

function measure(subject) {
  subject.feed();
  const home = mkdtempSync(path.join(os.tmpdir(), "orvello-bench-"));
  const env = { ...process.env, ...subject.env, XDG_DATA_HOME: `${home}/data`, XDG_CACHE_HOME: `${home}/cache`,
    XDG_CONFIG_HOME: `${home}/config` };
  const out = execFileSync(PROBE, [subject.name, subject.colour, ...subject.command], { env, encoding: "utf8" }).trim();
  const [ms, pid] = out.split(" ").map(Number);
  stop(pid);
  rmSync(home, { recursive: true, force: true });
  return ms;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

try {
  // One unmeasured start of each warms the disk cache.
  for (const subject of Object.values(subjects)) measure(subject);
  const results = Object.fromEntries(Object.keys(subjects).map((key) => [key, []]));
  for (let round = 0; round < ROUNDS; round++) {
    const order = Object.keys(subjects);
    if (round % 2) order.reverse();
    for (const key of order) results[key].push(measure(subjects[key]));
  }
  const bare = median(results.bare);
  console.log(`start-up to first paint (median of ${ROUNDS}), against a bare window of ${bare} ms:`);
  for (const [key, runs] of Object.entries(results)) {
    if (key === "bare") continue;
    console.log(`  ${key}: ${median(runs)} ms, ratio ${(median(runs) / bare).toFixed(2)} (runs ${runs.join(" ")})`);
  }
  console.log(`  bare runs: ${results.bare.join(" ")}`);
} finally {
  await server.close();
  rmSync(folder, { recursive: true, force: true });
}
