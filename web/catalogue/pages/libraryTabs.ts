// The tabs of the library page and the ids each one lists.
import { BellRing, Bookmark, CirclePlay, Clock, Heart, RotateCcwClock, type LucideIcon } from "lucide-react";
import { continueWatchingEntries, type Library } from "../../library";

export type LibraryTabId = "saved" | "later" | "reminders" | "continue" | "history" | "channels";

export interface LibraryTab {
  id: LibraryTabId;
  /** The label is "library." followed by this. */
  key: string;
  icon: LucideIcon;
}

export const LIBRARY_TABS: readonly LibraryTab[] = [
  { id: "saved", key: "saved", icon: Bookmark },
  { id: "later", key: "watchLater", icon: Clock },
  { id: "reminders", key: "reminders", icon: BellRing },
  { id: "continue", key: "continueWatching", icon: CirclePlay },
  { id: "history", key: "history", icon: RotateCcwClock },
  { id: "channels", key: "favoriteChannels", icon: Heart },
];

/** A library list shows this many ids at first and this many more per press. */
export const LIBRARY_PAGE_SIZE = 48;

/** The tab the address names, or the saved videos. */
export function libraryTabOf(param: string | null): LibraryTab {
  return LIBRARY_TABS.find((tab) => tab.id === param) ?? LIBRARY_TABS[0]!;
}

/** The entries a tab lists, newest first, as the library keeps them. */
export function libraryTabEntries(library: Library, tab: LibraryTabId): readonly { id: string }[] {
  switch (tab) {
    case "saved":
      return library.saved;
    case "later":
      return library.watchLater;
    case "reminders":
      return library.reminders;
    case "continue":
      return continueWatchingEntries(library);
    case "history":
      return library.history;
    case "channels":
      return library.favoriteChannels;
  }
}
