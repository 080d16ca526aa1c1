// @vitest-environment node
import { afterEach, describe, expect, it, vi } from "vitest";
import { bufferedAhead, startStuckSeekRescue, stuckSeekTick, STUCK_SEEK_PERIOD_MS } from "./stuckSeek";

const ranges = (...spans: [number, number][]): TimeRanges => {
  const span = (i: number) => spans[i] ?? [NaN, NaN];
  return { length: spans.length, start: (i) => span(i)[0], end: (i) => span(i)[1] };
};

describe("bufferedAhead", () => {
  it.each<[string, [number, number][], number, number]>([
    ["nothing buffered", [], 5, 0],
    ["inside the one range", [[0, 10]], 4, 6],
    ["in the second range", [[0, 2], [6, 9]], 7, 2],
    ["in a gap", [[0, 2], [6, 9]], 4, 0],
    ["at a range's end", [[0, 2]], 2, 0],
  ])("%s", (_name, spans, at, want) => {
    expect(bufferedAhead(ranges(...spans), at)).toBe(want);
  });
});

describe("stuckSeekTick", () => {
  // Looks every half second at a seek pending from 0 on; answers the times (ms) it was asked again.
  const askedAt = (buffered: TimeRanges, seekingUntil = Infinity, until = 6000): number[] => {
    let pendingSince: number | null = null;
    const asked: number[] = [];
    for (let now = 0; now <= until; now += 500) {
      const next = stuckSeekTick(pendingSince, { seeking: now < seekingUntil, position: 3, buffered }, now);
      pendingSince = next.pendingSince;
      if (next.askAgain) asked.push(now);
    }
    return asked;
  };

  it.each<[string, TimeRanges, number, number[]]>([
    ["a seek that completes in time", ranges([0, 10]), 2000, []],
    ["a seek pending on buffered data: asked again after more than 2 s, and again 2.5 s later", ranges([0, 10]), Infinity, [2500, 5000]],
    ["a seek waiting for data that is not there yet", ranges([0, 3.2]), Infinity, []],
    ["a seek into a gap", ranges([0, 2], [4, 9]), Infinity, []],
  ])("%s", (_name, buffered, seekingUntil, want) => {
    expect(askedAt(buffered, seekingUntil)).toEqual(want);
  });
});

describe("startStuckSeekRescue", () => {
  afterEach(() => vi.useRealTimers());

  it("asks the stuck position again on the element and leaves no timer behind when stopped", () => {
    vi.useFakeTimers();
    const sought: number[] = [];
    const video = {
      seeking: true,
      buffered: ranges([10, 40]),
      get currentTime() {
        return 12;
      },
      set currentTime(value: number) {
        sought.push(value);
      },
    } as unknown as HTMLVideoElement;
    const stop = startStuckSeekRescue(video);
    vi.advanceTimersByTime(STUCK_SEEK_PERIOD_MS * 6);
    expect(sought).toEqual([12]);
    stop();
    expect(vi.getTimerCount()).toBe(0);
  });
});
