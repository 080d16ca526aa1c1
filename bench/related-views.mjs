// What a second web view adds when it shares the first one's web process
// (a related view) and when it has its own: PSS of the process and its
// children after 10 s idle with one window, then with two. Measurements
// only: prints figures.
import { spawn } from "node:child_process";
import path from "node:path";
import { createInterface } from "node:readline";
import { ROOT, awaitEnd, familyOf } from "../tests/desktop/harness.mjs";
import { idle, median, mib, pssKiB } from "./measure.mjs";

const PROGRAM = path.join(ROOT, "build/bench/related-views");
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 3);


async function measure(mode) {
  const child = spawn(PROGRAM, [mode], { stdio: ["pipe", "pipe", "ignore"] });
  const lines = createInterface({ input: child.stdout })[Symbol.asyncIterator]();
  const next = async (wanted) => {
    const { value } = await lines.next();
    if (value !== wanted) throw new Error(`${mode}: expected ${wanted}, got ${value}`);
  };
  try {
    await next("one");
    await idle();
    const one = familyOf(child.pid);
    const before = one.reduce((sum, pid) => sum + pssKiB(pid), 0);
    child.stdin.write("\n");
    await next("two");
    await idle();
    const two = familyOf(child.pid);
    const after = two.reduce((sum, pid) => sum + pssKiB(pid), 0);
    return { added: after - before, processes: two.length - one.length };
  } finally {
    const family = familyOf(child.pid);
    child.kill();
    await awaitEnd(family);
  }
}

for (const mode of ["separate", "related"]) {
  const runs = [];
  for (let round = 0; round < ROUNDS; round++) runs.push(await measure(mode));
  console.log(`second web view, ${mode}: adds ${mib(median(runs.map((r) => r.added)))} (median of ${ROUNDS}; ` +
    `runs ${runs.map((r) => mib(r.added)).join(", ")}), ${runs[0].processes} more process(es)`);
}
