export interface PageQuery {
  /** The YouTube id to play, or null when `v` is not one. */
  videoId: string | null;
  /** Whole seconds to start at. */
  start: number;
  /** False when the address asks for the player's own fullscreen button to be hidden (fs=0). */
  fullscreenButton: boolean;
}

const YOUTUBE_ID = /^[A-Za-z0-9_-]{11}$/;

export function readPageQuery(search: string): PageQuery {
  const query = new URLSearchParams(search);
  const v = query.get("v") ?? "";
  const start = Number(query.get("start") ?? 0);
  return {
    videoId: YOUTUBE_ID.test(v) ? v : null,
    start: Number.isFinite(start) && start > 0 ? Math.floor(start) : 0,
    fullscreenButton: query.get("fs") !== "0",
  };
}
