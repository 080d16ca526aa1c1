import { durationBucket } from "../kit/constants";
import type { ContentType, Video, VideoQuery } from "./records";

const HOUR_MS = 3_600_000;

const given = (text: string | undefined): text is string => text !== undefined && text !== "";

const isShort = (video: Video) => video.categorySlugs.includes("shorts");

function contentClass(video: Video): ContentType {
  if (video.liveStatus === "upcoming") return "upcoming";
  if (video.liveStatus !== "none") return "broadcast";
  return isShort(video) ? "shorts" : "video";
}

function passesContentType(video: Video, query: VideoQuery): boolean {
  const type = given(query.contentType) ? query.contentType : undefined;
  if (video.liveStatus === "upcoming" && (query.excludeUpcoming === true || (type && type !== "upcoming"))) {
    return false;
  }
  switch (type) {
    case "video":
      return !isShort(video);
    case "shorts":
      return isShort(video);
    case "broadcast":
      return video.liveStatus !== "none";
    case "upcoming":
      return video.liveStatus === "upcoming";
    default:
      return true;
  }
}

function passesContentTypes(video: Video, types: readonly string[] | undefined): boolean {
  // Asking for every class (or none) is no condition at all.
  if (!types || types.length === 0 || types.length >= 4) return true;
  return types.includes(contentClass(video));
}

function searchWords(search: string | undefined): string[] {
  return (search ?? "").toLocaleLowerCase().split(/\s+/).filter((word) => word !== "");
}

/** 2 for each word in the title, 1 for each word only in the channel
 *  title; 0 as soon as one word is in neither. */
export function demoMatchScore(video: Video, words: readonly string[]): number {
  const title = video.title.toLocaleLowerCase();
  const channel = video.channelTitle.toLocaleLowerCase();
  let score = 0;
  for (const word of words) {
    if (title.includes(word)) score += 2;
    else if (channel.includes(word)) score += 1;
    else return 0;
  }
  return score;
}

const newestFirst = (a: Video, b: Video) => (a.publishedAt < b.publishedAt ? 1 : a.publishedAt > b.publishedAt ? -1 : 0);

function byDuration(longestFirst: boolean) {
  return (a: Video, b: Video) => {
    const x = a.durationSeconds;
    const y = b.durationSeconds;
    if (x === null || y === null) {
      // Unknown lengths go last in both directions.
      if (x === y) return newestFirst(a, b);
      return x === null ? 1 : -1;
    }
    if (x !== y) return longestFirst ? y - x : x - y;
    return newestFirst(a, b);
  };
}

/** The video list filter and sort of "/v1/videos", applied locally. */
export function filterDemoVideos<T extends Video>(videos: readonly T[], query: VideoQuery, now: number = Date.now()): T[] {
  const words = searchWords(query.search);
  const earliest = query.withinHours != null ? now - query.withinHours * HOUR_MS : null;
  const category = given(query.categorySlug) ? query.categorySlug : undefined;
  const channel = given(query.channelId) ? query.channelId : undefined;
  const duration = given(query.duration) ? query.duration : undefined;
  const liveStatus = given(query.liveStatus) ? query.liveStatus : undefined;

  const scored: Array<{ video: T; score: number }> = [];
  for (const video of videos) {
    if (query.languages && !query.languages.includes(video.language)) continue;
    if (category !== undefined && !video.categorySlugs.includes(category)) continue;
    if (channel !== undefined && video.channelId !== channel) continue;
    if (query.channelIds && !query.channelIds.includes(video.channelId)) continue;
    if (duration !== undefined && durationBucket(video.durationSeconds) !== duration) continue;
    if (liveStatus !== undefined && video.liveStatus !== liveStatus) continue;
    if (!passesContentType(video, query)) continue;
    if (!passesContentTypes(video, query.contentTypes)) continue;
    if (earliest !== null && Date.parse(video.publishedAt) < earliest) continue;
    const score = words.length === 0 ? 1 : demoMatchScore(video, words);
    if (score > 0) scored.push({ video, score });
  }

  const withWords = words.length > 0;
  if (withWords && query.sort === "relevance") {
    scored.sort((a, b) => b.score - a.score || newestFirst(a.video, b.video));
  } else if (withWords && query.sort === "oldest") {
    scored.sort((a, b) => newestFirst(b.video, a.video));
  } else if (withWords && (query.sort === "longest" || query.sort === "shortest")) {
    const order = byDuration(query.sort === "longest");
    scored.sort((a, b) => order(a.video, b.video));
  } else {
    scored.sort((a, b) => newestFirst(a.video, b.video));
  }

  const result = scored.map((entry) => entry.video);
  return query.limit !== undefined ? result.slice(0, query.limit) : result;
}
