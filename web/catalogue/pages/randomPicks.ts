import type { LibraryEntry } from "../../library";
import type { Video } from "../records";

/** How many of the last picks the next pick leaves out. */
export const RECENT_PICKS_LIMIT = 20;

export type RandomPickState = { status: "idle" } | { status: "found"; video: Video } | { status: "empty" } | { status: "error" };

/** The newest pick first, the list cut to its limit. */
export function withPick(picks: readonly string[], id: string): string[] {
  return [id, ...picks].slice(0, RECENT_PICKS_LIMIT);
}

/** The last picks first, then the watched videos in history order. */
export function exclusionList(picks: readonly string[], watched: readonly LibraryEntry[]): string[] {
  return [...picks, ...watched.map((entry) => entry.id)];
}
