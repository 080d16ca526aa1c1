// The home page's shelves and the rule that picks what the page shows.
import { categoryPath } from "../paths";
import type { Video, VideoQuery } from "../records";

/** The limit of every home shelf, of continue watching and of a home collection. */
export const HOME_SHELF_SIZE = 14;
/** The favourite channels a shelf query names, newest first. */
export const FAVORITE_CHANNELS_LIMIT = 50;

export type HomeShelfKey = "recent" | "favorites" | "sermons" | "sabbath-school" | "interviews" | "bible-study" | "upcoming" | "shorts";

export interface HomeShelf {
  key: HomeShelfKey;
  title: string;
  to: string;
  query: VideoQuery;
}

const SAME: VideoQuery = { contentType: "video", limit: HOME_SHELF_SIZE, excludeUpcoming: true };

export const HOME_SHELVES: readonly HomeShelf[] = [
  { key: "recent", title: "home.recent", to: "/new?period=720", query: SAME },
  // Its channels are the user's favourites, added when the page runs.
  { key: "favorites", title: "home.fromFavorites", to: "/library?tab=channels", query: SAME },
  { key: "sermons", title: "home.sermons", to: categoryPath("sermons"), query: { ...SAME, categorySlug: "sermons" } },
  { key: "sabbath-school", title: "home.sabbathSchool", to: categoryPath("sabbath-school"), query: { ...SAME, categorySlug: "sabbath-school" } },
  { key: "interviews", title: "home.interviews", to: categoryPath("interviews"), query: { ...SAME, categorySlug: "interviews" } },
  { key: "bible-study", title: "home.bibleStudy", to: categoryPath("bible-study"), query: { ...SAME, categorySlug: "bible-study" } },
  { key: "upcoming", title: "home.upcoming", to: "/new?type=upcoming", query: { contentType: "upcoming", limit: HOME_SHELF_SIZE } },
  { key: "shorts", title: "home.shorts", to: categoryPath("shorts"), query: { contentType: "shorts", limit: HOME_SHELF_SIZE, excludeUpcoming: true } },
];

/** What the page needs to know of one shelf query. */
export interface ShelfQueryState {
  /** Whether the query runs at all (the favourites shelf needs favourites). */
  runs: boolean;
  isPending: boolean;
  isError: boolean;
  isFetching: boolean;
  data: readonly Video[] | undefined;
}

export type HomeStatus = "loading" | "error" | "ready";

/**
 * Loading while a running shelf waits for its first answer; the load error
 * when every shelf that has an answer or is fetching failed (also when none
 * has an answer); otherwise the shelves that loaded.
 */
export function homeStatus(shelves: readonly ShelfQueryState[]): HomeStatus {
  const running = shelves.filter((shelf) => shelf.runs);
  if (running.some((shelf) => shelf.isPending)) return "loading";
  const usable = running.filter((shelf) => shelf.data !== undefined || shelf.isFetching);
  return usable.every((shelf) => shelf.isError) ? "error" : "ready";
}

/** A shelf is shown unless it is the shorts shelf and the settings hide it. */
export function shelfShown(key: HomeShelfKey, showShorts: boolean): boolean {
  return key !== "shorts" || showShorts;
}
