// The list a feed shows, from the scheduled block and the loaded pages.
import type { Video, VideoQuery } from "../records";
import { byId, distinctBy } from "../recordReaders";
import { sortByScheduledStart } from "./sortByScheduledStart";

/** How close to its end, in pixels, a feed loads its next page. */
export const FEED_PREFETCH_DISTANCE = 900;
/** The most videos the scheduled block asks for. */
export const SCHEDULED_BLOCK_LIMIT = 48;

/** The scheduled block's query: the feed's own, for scheduled videos of any time and type. */
export function scheduledBlockQuery(query: VideoQuery): VideoQuery {
  const { contentTypes: _types, withinHours: _hours, ...rest } = query;
  return { ...rest, contentType: "upcoming", limit: SCHEDULED_BLOCK_LIMIT };
}

/**
 * The scheduled block, soonest first, followed by every loaded page in order.
 * A video met twice (a page that shifted while paging) is shown once.
 */
export function feedVideos(scheduled: readonly Video[] | undefined, pages: readonly { items: readonly Video[] }[]): Video[] {
  return distinctBy([...(scheduled ? sortByScheduledStart(scheduled) : []), ...pages.flatMap((page) => page.items)], byId);
}
