// One set of query options per catalogue read: its key, its request and how
// long its answer stays fresh. The data hooks, prefetching and invalidation
// all start from these, so every reader of an answer shares its cache entry.
// The query client's defaults (fresh for 60 s, two retries) hold unless an
// entry says otherwise; what a reader derives (select) and when it runs
// (enabled) are the reader's own.
import { infiniteQueryOptions, queryOptions } from "@tanstack/react-query";
import { catalogue } from "./catalogue";
import { videosByIdsInPieces } from "./catalogueClient";
import type { TagKind, VideoQuery } from "./records";
import { videosInIdOrder } from "./selectors";

const LONG_FRESHNESS_MS = 300_000;

/** The next page's token, unless a loaded page was asked with it already: a
 *  server whose tokens loop would otherwise be asked for the same pages for
 *  ever. */
function unvisited(next: string | null, asked: readonly (string | null)[]): string | null {
  return next !== null && !asked.includes(next) ? next : null;
}

export const catalogueQueries = {
  videos: (query: VideoQuery) =>
    queryOptions({ queryKey: ["videos", query] as const, queryFn: () => catalogue.listVideos(query) }),

  videoPages: (query: VideoQuery) =>
    infiniteQueryOptions({
      queryKey: ["video-pages", query] as const,
      queryFn: ({ pageParam }) => catalogue.listVideos(pageParam === null ? query : { ...query, cursor: pageParam }),
      initialPageParam: null as string | null,
      getNextPageParam: (last, _pages, _param, asked) => unvisited(last.nextCursor, asked),
    }),

  /** The videos of the ids in their order; ids without a video are left out. */
  videosByIds: (ids: readonly string[]) =>
    queryOptions({
      queryKey: ["videos-by-ids", ids] as const,
      queryFn: async () => videosInIdOrder(ids, await videosByIdsInPieces(catalogue, ids)),
    }),

  video: (id: string) => queryOptions({ queryKey: ["video", id] as const, queryFn: () => catalogue.getVideo(id) }),

  videoStats: (id: string) =>
    queryOptions({
      queryKey: ["video-stats", id] as const,
      queryFn: () => catalogue.getVideoStats(id),
      staleTime: LONG_FRESHNESS_MS,
      retry: false,
    }),

  comments: (id: string) =>
    infiniteQueryOptions({
      queryKey: ["comments", id] as const,
      queryFn: ({ pageParam }) => catalogue.listComments(id, pageParam),
      initialPageParam: null as string | null,
      getNextPageParam: (last, _pages, _param, asked) => unvisited(last.nextPageToken, asked),
      staleTime: LONG_FRESHNESS_MS,
    }),

  channels: () =>
    queryOptions({ queryKey: ["channels"] as const, queryFn: () => catalogue.listChannels(), staleTime: LONG_FRESHNESS_MS }),

  channel: (id: string) => queryOptions({ queryKey: ["channel", id] as const, queryFn: () => catalogue.getChannel(id) }),

  categories: () =>
    queryOptions({ queryKey: ["categories"] as const, queryFn: () => catalogue.listCategories(), staleTime: LONG_FRESHNESS_MS }),

  collections: (home: boolean) =>
    queryOptions({
      queryKey: ["collections", home] as const,
      queryFn: () => catalogue.listCollections(home),
      staleTime: LONG_FRESHNESS_MS,
    }),

  collection: (slug: string) =>
    queryOptions({ queryKey: ["collection", slug] as const, queryFn: () => catalogue.getCollection(slug) }),

  channelPlaylists: (id: string) =>
    queryOptions({
      queryKey: ["channelPlaylists", id] as const,
      queryFn: () => catalogue.listChannelPlaylists(id),
      staleTime: LONG_FRESHNESS_MS,
    }),

  playlist: (id: string) =>
    queryOptions({ queryKey: ["playlist", id] as const, queryFn: () => catalogue.getPlaylist(id), staleTime: LONG_FRESHNESS_MS }),

  tags: (kind: TagKind) =>
    queryOptions({ queryKey: ["tags", kind] as const, queryFn: () => catalogue.listTags(kind), staleTime: LONG_FRESHNESS_MS }),

  /** The home page's random find: the same find stays for the life of the cache. */
  randomFind: (languages: string[]) =>
    queryOptions({
      queryKey: ["random-find", languages] as const,
      queryFn: () => catalogue.randomVideo({ languages, contentType: "video", excludeUpcoming: true }, []),
      staleTime: Infinity,
      gcTime: Infinity,
    }),
};
