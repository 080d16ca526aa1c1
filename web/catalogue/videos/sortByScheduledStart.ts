import type { Video } from "../records";

/** Soonest start first; a video without a start comes first. A sorted copy. */
export function sortByScheduledStart<T extends Pick<Video, "scheduledStartAt">>(videos: readonly T[]): T[] {
  return [...videos].sort((a, b) => (a.scheduledStartAt ?? "").localeCompare(b.scheduledStartAt ?? ""));
}
