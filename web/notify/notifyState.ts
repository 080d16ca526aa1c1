// What a notifier remembers between runs, and the step that compares a run's
// answers with it. Pure: the hooks read and write the stored value.
import type { Video } from "../catalogue";

export interface NotifyState {
  /** When the notifier first ran since it was last switched on; never moves afterwards. */
  since: number;
  /** Ids of videos already notified (or already live at the first run), newest first. */
  seen: string[];
}

export interface NotifyDiff {
  state: NotifyState;
  /** New uploads, newest first. */
  fresh: Video[];
  /** Streams that went live. */
  started: Video[];
}

export interface NotifySwitches {
  newVideos: boolean;
  live: boolean;
}

export const SEEN_LIMIT = 500;

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/**
 * A stored value read back: null unless it has a numeric `since` and a list
 * `seen`. Entries that are not text go, and so does anything past the limit,
 * so an oversized list is not carried from run to run.
 */
export function normalizeNotifyState(value: unknown): NotifyState | null {
  if (!isRecord(value) || typeof value.since !== "number" || !Number.isFinite(value.since) || !Array.isArray(value.seen)) {
    return null;
  }
  const seen: string[] = [];
  for (const id of value.seen) {
    if (seen.length === SEEN_LIMIT) break;
    if (typeof id === "string") seen.push(id);
  }
  return { since: value.since, seen };
}

const byPublishedAtDescending = (a: Video, b: Video) => (a.publishedAt < b.publishedAt ? 1 : a.publishedAt > b.publishedAt ? -1 : 0);

/** The videos that `keep` accepts, each id once (an answer may repeat a video). */
function distinctWhere(videos: readonly Video[], keep: (video: Video) => boolean, taken = new Set<string>()): Video[] {
  const kept: Video[] = [];
  for (const video of videos) {
    if (taken.has(video.id) || !keep(video)) continue;
    taken.add(video.id);
    kept.push(video);
  }
  return kept;
}

/**
 * One notifier step. The first run (no previous state) only records: uploads
 * from before `now` are excluded afterwards by `since`, streams live now by
 * `seen`. Later runs find the watched streams that went live and the watched
 * uploads published after `since` that were not notified yet.
 */
export function diffNotifyState(
  previous: NotifyState | null,
  uploads: readonly Video[],
  live: readonly Video[],
  channelIds: ReadonlySet<string>,
  switches: NotifySwitches,
  now: number,
): NotifyDiff {
  const watched = (video: Video) => channelIds.has(video.channelId);
  if (previous === null) {
    const seen = distinctWhere(live, watched).map((video) => video.id);
    return { state: { since: now, seen: seen.slice(0, SEEN_LIMIT) }, fresh: [], started: [] };
  }

  const streams = switches.live ? distinctWhere(live, (video) => watched(video) && video.liveStatus === "live") : [];
  const newUploads = switches.newVideos
    ? distinctWhere(
        uploads,
        (video) =>
          watched(video) &&
          video.liveStatus !== "live" &&
          video.liveStatus !== "upcoming" &&
          // An unreadable date is NaN, which is never later.
          Date.parse(video.publishedAt) > previous.since,
        new Set(streams.map((video) => video.id)),
      ).sort(byPublishedAtDescending)
    : [];
  // Only as many as seen holds count, the newest: answers holding more would
  // otherwise bring back the ones seen could not keep, at every run.
  const counted = [...streams, ...newUploads].slice(0, SEEN_LIMIT);
  const countedIds = new Set(counted.map((video) => video.id));

  const taken = new Set(previous.seen);
  const started = streams.filter((video) => countedIds.has(video.id) && !taken.has(video.id));
  const fresh = newUploads.filter((video) => countedIds.has(video.id) && !taken.has(video.id));
  if (started.length === 0 && fresh.length === 0) return { state: previous, fresh, started };
  // Seen ids still in the answers stay before the others, so the cut drops
  // only ids that could not be announced again.
  const kept = previous.seen.filter((id) => countedIds.has(id));
  const others = previous.seen.filter((id) => !countedIds.has(id));
  const seen = [...started, ...fresh].map((video) => video.id).concat(kept, others).slice(0, SEEN_LIMIT);
  return { state: { since: previous.since, seen }, fresh, started };
}
