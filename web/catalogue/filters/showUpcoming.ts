import { useCallback, useState } from "react";
import { readStoredText, writeStoredText } from "../../kit/storage";

/** The stored show-scheduled switches, by logical key. */
export const SHOW_UPCOMING_KEYS = {
  /** The category page and the speaker and topic pages. */
  feed: "feed.showUpcoming",
  /** The new-videos page. */
  new: "new.showUpcoming",
} as const;

export type ShowUpcomingKey = (typeof SHOW_UPCOMING_KEYS)[keyof typeof SHOW_UPCOMING_KEYS];

/** On unless "0" is stored; storage that cannot be read counts as on. */
export function readShowUpcoming(key: ShowUpcomingKey): boolean {
  return readStoredText(key) !== "0";
}

/**
 * A page's show-scheduled switch: read once when the page mounts (or on
 * without reading when `forced`); the setter stores "1" or "0".
 */
export function useShowUpcoming(key: ShowUpcomingKey, forced = false): [boolean, (on: boolean) => void] {
  const [on, setOn] = useState(() => forced || readShowUpcoming(key));
  const set = useCallback(
    (next: boolean) => {
      setOn(next);
      writeStoredText(key, next ? "1" : "0");
    },
    [key],
  );
  return [on, set];
}
