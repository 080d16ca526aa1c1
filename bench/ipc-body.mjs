// How the program takes one oversized bridge call: a page posts a body of
// BODY_MIB MiB (default 70) to the bridge; prints the time to the answer and
// the peak resident memory of the program's own process. A measurement, not
// a test. Usage (inside a desktop session, as bench/run.sh makes one):
//   node bench/ipc-body.mjs [BINARY]
import { readFileSync } from "node:fs";
import { launch, makeHome, FIXTURE_BINARY, inPage } from "../tests/desktop/harness.mjs";

const binary = process.argv[2] ?? FIXTURE_BINARY;
const mib = Number(process.env.BODY_MIB ?? 70);
const home = makeHome();
const app = await launch({ binary, home });
try {
  const [program] = app.programPids;
  const peak = () => Number(readFileSync(`/proc/${program}/status`, "utf8").match(/VmHWM:\s+(\d+)/)[1]) / 1024;
  const before = peak();
  const { value, error } = await inPage(app.browser, async (size) => {
    const body = JSON.stringify({ event: "bench:big", payload: "x".repeat(size * 1024 * 1024) });
    const start = performance.now();
    const response = await fetch("ipc://localhost/event.emit", { method: "POST", body });
    const text = await response.text();
    return { ms: performance.now() - start, status: response.status, answer: text.slice(0, 120) };
  }, mib);
  if (error) throw new Error(error);
  console.log(`${mib} MiB body: answered ${value.status} in ${Math.round(value.ms)} ms (${value.answer})`);
  console.log(`program's peak resident memory: ${before.toFixed(0)} MiB before the call, ${peak().toFixed(0)} MiB after`);
} finally {
  await app.close();
  home.remove();
}
