// @vitest-environment node
import { afterEach, describe, expect, it, vi } from "vitest";
import { startMemo, startStreamWatchdog, watchdogTick, type StreamSample } from "./streamWatchdog";

// What the element shows at the tick at `second` (ticks come once a second from 0).
type Script = (second: number) => { paused?: boolean; position: number; lagMs?: number | null };

const T0 = 1_700_000_000_000;

/** The second of the tick that judged the stream broken, or null within `seconds`. */
function brokenAt(script: Script, seconds = 120): number | null {
  let memo = startMemo(T0);
  for (let second = 1; second <= seconds; second++) {
    const now = T0 + second * 1000;
    const { paused = false, position, lagMs = null } = script(second);
    const sample: StreamSample = { paused, position, realTime: () => (lagMs === null ? null : now - lagMs) };
    const next = watchdogTick(memo, sample, now);
    if (next === "broken") return second;
    memo = next;
  }
  return null;
}

describe("watchdogTick", () => {
  it.each<[string, Script, number | null]>([
    ["a stream that plays on", (s) => ({ position: s }), null],
    ["a position still from second 10 on: broken once it has not moved for more than 20 s", (s) => ({ position: Math.min(s, 10) }), 31],
    ["paused for a minute from second 10, then playing on", (s) => ({ position: Math.min(s, 10) + Math.max(0, s - 70), paused: s > 10 && s <= 70 }), null],
    // The last paused tick counts as progress.
    ["paused for a minute, then playing without moving", (s) => ({ position: Math.min(s, 10), paused: s > 10 && s <= 70 }), 91],
    ["paused from the start, never having moved", () => ({ position: 0, paused: true }), null],
    ["a picture 15 minutes and 1 ms behind real time", (s) => ({ position: s, lagMs: 900_001 }), 1],
    ["a picture exactly 15 minutes behind", (s) => ({ position: s, lagMs: 900_000 }), null],
    ["a picture an hour ahead of real time", (s) => ({ position: s, lagMs: -3_600_000 }), null],
    ["far behind, but paused", (s) => ({ position: 0, paused: true, lagMs: s < 5 ? 0 : 3_600_000 }), null],
    ["falling behind after a minute", (s) => ({ position: s, lagMs: s > 60 ? 1_000_000 : 2_000 }), 61],
  ])("%s", (_name, script, want) => {
    expect(brokenAt(script)).toBe(want);
  });

  it("does not ask for real time while paused", () => {
    const realTime = vi.fn(() => 0);
    watchdogTick({ position: 3, progressAt: T0 }, { paused: true, position: 3, realTime }, T0 + 1000);
    expect(realTime).not.toHaveBeenCalled();
  });
});

describe("startStreamWatchdog", () => {
  afterEach(() => vi.useRealTimers());

  it("ticks every second, reports once and leaves no timer behind", () => {
    vi.useFakeTimers();
    const onBroken = vi.fn();
    const read = vi.fn(() => ({ paused: false, position: 7, realTime: () => null }));
    startStreamWatchdog(read, onBroken);
    vi.advanceTimersByTime(999);
    expect(read).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(read).toHaveBeenCalledTimes(1);
    // Recorded at 1 s; still at 21 s is 20 s still, at 22 s more than that.
    vi.advanceTimersByTime(20_000);
    expect(onBroken).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1000);
    expect(onBroken).toHaveBeenCalledTimes(1);
    expect(vi.getTimerCount()).toBe(0);
  });

  it("stops when told to", () => {
    vi.useFakeTimers();
    const read = vi.fn(() => ({ paused: false, position: 0, realTime: () => null }));
    const stop = startStreamWatchdog(read, () => {});
    vi.advanceTimersByTime(3000);
    stop();
    expect(vi.getTimerCount()).toBe(0);
  });
});
