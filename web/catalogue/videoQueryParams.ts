import type { VideoQuery } from "./records";

export const DEFAULT_PAGE_SIZE = 36;
export const MAX_PAGE_SIZE = 100;
export const MAX_CHANNEL_IDS = 50;

const given = (text: string | undefined): text is string => text !== undefined && text !== "";

/** The URL parameters of a video query, in the order the catalogue API
 *  documents them. `paging` false leaves out "cursor" and "limit". */
export function videoQueryParams(query: VideoQuery, { paging = true } = {}): URLSearchParams {
  const params = new URLSearchParams();
  if (query.languages && query.languages.length > 0) params.set("languages", query.languages.join(","));
  if (given(query.categorySlug)) params.set("category", query.categorySlug);
  if (given(query.channelId)) params.set("channel", query.channelId);
  if (query.channelIds) params.set("channels", query.channelIds.slice(0, MAX_CHANNEL_IDS).join(","));
  if (given(query.tagSlug)) {
    params.set("tag", query.tagSlug);
    if (query.tagRole) params.set("tagRole", query.tagRole);
  }
  if (query.withinHours != null) params.set("withinHours", String(query.withinHours));
  if (given(query.search)) params.set("q", query.search);
  if (query.duration) params.set("duration", query.duration);
  if (query.liveStatus) params.set("live", query.liveStatus);
  if (query.excludeUpcoming === true) params.set("upcoming", "0");
  if (query.contentType) params.set("type", query.contentType);
  if (query.contentTypes && query.contentTypes.length > 0) params.set("types", query.contentTypes.join(","));
  if (query.sort) params.set("sort", query.sort);
  if (paging) {
    if (given(query.cursor)) params.set("cursor", query.cursor);
    params.set("limit", String(Math.min(query.limit ?? DEFAULT_PAGE_SIZE, MAX_PAGE_SIZE)));
  }
  return params;
}
