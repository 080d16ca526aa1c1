// Judges a live stream broken when its picture lags real time too far or
// stops moving while it plays. The rule is a plain function of what the
// element shows at each tick; startStreamWatchdog runs it on a timer.

export const WATCHDOG_PERIOD_MS = 1000;
/** Broken when the played position is more than this behind real time. */
export const MAX_LAG_MS = 900_000;
/** Broken when the position has not moved for more than this while playing. */
export const MAX_STILL_MS = 20_000;

export interface StreamSample {
  paused: boolean;
  /** The element's current position, seconds. */
  position: number;
  /** Real time (epoch ms) of the played position; read only while playing. */
  realTime: () => number | null;
}

export interface WatchdogMemo {
  /** The position of the last tick that saw progress; null before the first. */
  position: number | null;
  /** When progress was last seen (or the pause last ticked). */
  progressAt: number;
}

export const startMemo = (now: number): WatchdogMemo => ({ position: null, progressAt: now });

/** One tick: the new memo, or "broken". */
export function watchdogTick(memo: WatchdogMemo, sample: StreamSample, now: number): WatchdogMemo | "broken" {
  if (!sample.paused) {
    const realTime = sample.realTime();
    if (realTime !== null && now - realTime > MAX_LAG_MS) return "broken";
  }
  // Time spent paused never counts as a stall.
  if (sample.paused && memo.position !== null) return { ...memo, progressAt: now };
  if (sample.position === memo.position) return now - memo.progressAt > MAX_STILL_MS ? "broken" : memo;
  return { position: sample.position, progressAt: now };
}

/**
 * Ticks every second from now on; on the first "broken" it stops and calls
 * `onBroken`. Answers the stop function.
 */
export function startStreamWatchdog(read: () => StreamSample, onBroken: () => void): () => void {
  let memo = startMemo(Date.now());
  const timer = setInterval(() => {
    const next = watchdogTick(memo, read(), Date.now());
    if (next === "broken") {
      clearInterval(timer);
      onBroken();
      return;
    }
    memo = next;
  }, WATCHDOG_PERIOD_MS);
  return () => clearInterval(timer);
}
