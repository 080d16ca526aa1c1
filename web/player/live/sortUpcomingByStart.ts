import type { Video } from "../../catalogue";

// A time that cannot be read sorts last, so the comparison stays consistent.
function startOf(video: Pick<Video, "scheduledStartAt" | "publishedAt">): number {
  const time = Date.parse(video.scheduledStartAt ?? video.publishedAt);
  return Number.isNaN(time) ? Infinity : time;
}

/** Soonest first, by the scheduled start or, without one, the publication time. A sorted copy. */
export function sortUpcomingByStart<T extends Pick<Video, "scheduledStartAt" | "publishedAt">>(videos: readonly T[]): T[] {
  return [...videos].sort((a, b) => {
    const [x, y] = [startOf(a), startOf(b)];
    return x === y ? 0 : x < y ? -1 : 1;
  });
}
