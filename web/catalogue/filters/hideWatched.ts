import { useMemo } from "react";
import { type Library, type LibraryEntry, hasEntry, useLibrarySelector } from "../../library";
import { useSettingsSelector } from "../../kit/SettingsProvider";
import type { Video } from "../records";

const NO_HISTORY: readonly LibraryEntry[] = Object.freeze([]);

/** The videos without those whose id is in the history, in their order. */
export function withoutWatched<T extends { id: string }>(videos: readonly T[], history: readonly LibraryEntry[]): T[] {
  if (history.length === 0) return videos as T[];
  return videos.filter((video) => !hasEntry(history, video.id));
}

/** The history while `on`; an unchanging empty list otherwise, so a reader
 *  that does not hide anything never re-renders for the history. */
export function useHistoryWhen(on: boolean): readonly LibraryEntry[] {
  return useLibrarySelector((library: Library) => (on ? library.history : NO_HISTORY));
}

/** A whole list without watched videos while the unwatched-only setting is on. */
export function useHideWatched<T extends Video>(videos: readonly T[]): T[] {
  const unwatchedOnly = useSettingsSelector((settings) => settings.unwatchedOnly);
  const history = useHistoryWhen(unwatchedOnly);
  return useMemo(() => withoutWatched(videos, history), [videos, history]);
}
