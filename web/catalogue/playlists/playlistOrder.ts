// Which playlists the viewer reads newest first: one object under
// "vm.playlistOrder", read once when the script starts and rewritten whole on
// every change. A change made in the other window shows after a reload.
import { useMemo, useSyncExternalStore } from "react";
import { createLocalStore } from "../../kit/localStore";
import { readStored, writeStored } from "../../kit/storage";
import type { Video } from "../records";

export const PLAYLIST_ORDER_KEY = "playlistOrder";
const NEWEST = "newest";

type PlaylistOrder = ReadonlyMap<string, typeof NEWEST>;

/** A stored value read as the order: only entries that say "newest" count; anything else is empty. */
export function readPlaylistOrder(value: unknown): PlaylistOrder {
  const order = new Map<string, typeof NEWEST>();
  if (typeof value !== "object" || value === null || Array.isArray(value)) return order;
  for (const [id, choice] of Object.entries(value)) if (choice === NEWEST) order.set(id, NEWEST);
  return order;
}

// Cleared local data is dropped here as well.
const store = createLocalStore<PlaylistOrder>(readPlaylistOrder(readStored(PLAYLIST_ORDER_KEY, {})), () => new Map());

export function setPlaylistNewestFirst(playlistId: string, newest: boolean): void {
  const next = new Map(store.get());
  if (newest) next.set(playlistId, NEWEST);
  else next.delete(playlistId);
  store.set(next);
  // A failed write is ignored: the choice still holds until the page reloads.
  writeStored(PLAYLIST_ORDER_KEY, Object.fromEntries(next));
}

/** Whether the playlist is shown newest first; re-renders on every change. */
export function usePlaylistNewestFirst(playlistId: string): boolean {
  const snapshot = () => playlistId !== "" && store.get().has(playlistId);
  return useSyncExternalStore(store.subscribe, snapshot, snapshot);
}

/** Newest first by publication time; ISO 8601 texts sort by time. */
export function newestFirst(videos: readonly Video[]): Video[] {
  return [...videos].sort((a, b) => b.publishedAt.localeCompare(a.publishedAt));
}

const NO_VIDEOS: readonly Video[] = Object.freeze([]);

/** The playlist's videos in the order the viewer chose for it; none while there are none. */
export function useOrderedPlaylistVideos(playlistId: string, videos: readonly Video[] | undefined): readonly Video[] {
  const newest = usePlaylistNewestFirst(playlistId);
  return useMemo(() => {
    if (!videos) return NO_VIDEOS;
    return newest ? newestFirst(videos) : videos;
  }, [newest, videos]);
}
