// What the benches measure with: memory (PSS) of processes, an idle wait,
// and the median of runs.
import { readFileSync } from "node:fs";
import { familyOf } from "../tests/desktop/harness.mjs";

export const IDLE_MS = 10_000;

/** The process's proportional set size in KiB; 0 once it is gone. */
export function pssKiB(pid) {
  try {
    return Number(readFileSync(`/proc/${pid}/smaps_rollup`, "utf8").match(/^Pss:\s+(\d+) kB/m)[1]);
  } catch {
    return 0;
  }
}

/** PSS of the programs and every process they started, in KiB. */
export const memoryOf = (programs) => programs.flatMap(familyOf).reduce((sum, pid) => sum + pssKiB(pid), 0);

export const idle = () => new Promise((resolve) => setTimeout(resolve, IDLE_MS));
export const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
export const mib = (kib) => `${(kib / 1024).toFixed(1)} MiB`;
