// Works around WebKitGTK 2.50 (2.50.6 of Debian 12, over GStreamer 1.22): its
// media source now and then leaves a seek pending for good although the data
// it needs is already buffered. The picture holds its first frame while
// hls.js waits on: the element stays seeking, at readyState 1. Asking for the
// same position again completes the seek.
// To see it: leave startStuckSeekRescue out of attachLiveStream and run
// tests/desktop/live-tv.test.mjs twenty times or so: when it was found, about
// one run in eight failed in a test that waits for the position to advance.
// It can go once the engine the program ships with passes those runs without it.

export const STUCK_SEEK_PERIOD_MS = 500;
/** A seek pending longer than this is asked again. */
export const STUCK_SEEK_AFTER_MS = 2000;
/** Only with at least this much buffered from the sought position on. */
export const MIN_BUFFERED_AHEAD_S = 0.5;

export interface SeekSample {
  seeking: boolean;
  /** While seeking, the position sought. */
  position: number;
  buffered: TimeRanges;
}

/** Seconds buffered from `at` on without a gap. */
export function bufferedAhead(buffered: TimeRanges, at: number): number {
  for (let i = 0; i < buffered.length; i++) {
    if (buffered.start(i) <= at && at < buffered.end(i)) return buffered.end(i) - at;
  }
  return 0;
}

/** One look: when the pending seek began (null when none), and whether to ask it again now. */
export function stuckSeekTick(pendingSince: number | null, sample: SeekSample, now: number): { pendingSince: number | null; askAgain: boolean } {
  if (!sample.seeking) return { pendingSince: null, askAgain: false };
  if (pendingSince === null) return { pendingSince: now, askAgain: false };
  if (now - pendingSince <= STUCK_SEEK_AFTER_MS || bufferedAhead(sample.buffered, sample.position) < MIN_BUFFERED_AHEAD_S) {
    return { pendingSince, askAgain: false };
  }
  return { pendingSince: now, askAgain: true };
}

/** Looks at the element twice a second until the answered function stops it. */
export function startStuckSeekRescue(video: HTMLVideoElement): () => void {
  let pendingSince: number | null = null;
  const timer = setInterval(() => {
    const sample = { seeking: video.seeking, position: video.currentTime, buffered: video.buffered };
    const next = stuckSeekTick(pendingSince, sample, Date.now());
    pendingSince = next.pendingSince;
    if (next.askAgain) video.currentTime = sample.position;
  }, STUCK_SEEK_PERIOD_MS);
  return () => clearInterval(timer);
}
