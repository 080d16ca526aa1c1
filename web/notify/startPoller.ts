// The timers of a background poller: a first run soon after it starts, then
// one run every period counted from the start. Runs are not serialised; each
// learns from `stillWanted` whether its poller still wants its result.
import { STORAGE_CLEARED_EVENT } from "../kit/storage";

export const FIRST_RUN_DELAY_MS = 5000;

export type StillWanted = () => boolean;
export type PollerRun = (stillWanted: StillWanted) => Promise<void>;

/** Starts the timers; the returned function stops them and discards runs still waiting. */
export function startPoller(periodMs: number, run: PollerRun): () => void {
  let stopped = false;
  // Clearing all local data also discards the runs under way: what they
  // read before the clear must not be written back after it.
  let generation = 0;
  const tick = () => {
    const started = generation;
    // A failed run ends silently; the next tick tries again.
    run(() => !stopped && generation === started).catch(() => undefined);
  };
  const cleared = () => {
    generation += 1;
  };
  const first = setTimeout(tick, FIRST_RUN_DELAY_MS);
  const repeat = setInterval(tick, periodMs);
  window.addEventListener(STORAGE_CLEARED_EVENT, cleared);
  return () => {
    stopped = true;
    clearTimeout(first);
    clearInterval(repeat);
    window.removeEventListener(STORAGE_CLEARED_EVENT, cleared);
  };
}
