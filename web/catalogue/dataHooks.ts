// Cached catalogue reads. Each hook states its own key, freshness and
// retries; derived results (hidden channels dropped, titles localised) are
// computed from the cached answer at every read.
import { keepPreviousData, useInfiniteQuery, useQueries, useQuery, type InfiniteData } from "@tanstack/react-query";
import { useCallback, useMemo } from "react";
import { useLibrarySelector, type Library } from "../library";
import { useSettings } from "../shell/kit/SettingsProvider";
import { catalogue } from "./catalogue";
import { MAX_IDS_PER_REQUEST } from "./httpCatalogue";
import { catalogueKeys } from "./queryKeys";
import type {
  Category,
  Channel,
  Collection,
  CollectionDetail,
  CommentPage,
  PlaylistDetail,
  Tag,
  TagKind,
  Video,
  VideoDetail,
  VideoPage,
  VideoQuery,
} from "./records";
import {
  localizedCategories,
  pieces,
  videosInIdOrder,
  visibleChannels,
  withLocalizedTags,
  withLocalizedTitle,
  withoutHiddenChannels,
} from "./selectors";

const SHORT_FRESHNESS_MS = 60_000;
const LONG_FRESHNESS_MS = 300_000;
const RETRIES = 2;

/** The content languages followed by "und": videos whose language was not
 *  detected are always included. */
export function useQueryLanguages(): string[] {
  const { contentLanguages } = useSettings().settings;
  return useMemo(() => [...contentLanguages, "und"], [contentLanguages]);
}

const selectHiddenChannels = (library: Library) => library.hiddenChannels;

export function useHiddenChannelIds(): ReadonlySet<string> {
  // Only a change of the hidden list itself re-renders the reader.
  const hiddenChannels = useLibrarySelector(selectHiddenChannels);
  return useMemo(() => new Set(hiddenChannels.map((entry) => entry.id)), [hiddenChannels]);
}

function useUiLanguage(): string {
  return useSettings().settings.uiLanguage;
}

// The query as sent and as keyed: the content languages unless the query
// names its own.
function useLanguageQuery(query: VideoQuery): VideoQuery {
  const languages = useQueryLanguages();
  return { ...query, languages: query.languages ?? languages };
}

const EMPTY_SET: ReadonlySet<string> = new Set();

// A channel's own page shows its videos even when the channel is hidden.
function useHiddenFor(query: VideoQuery): ReadonlySet<string> {
  const hidden = useHiddenChannelIds();
  return query.channelId ? EMPTY_SET : hidden;
}

export interface VideosOptions {
  enabled?: boolean;
  refetchInterval?: number | false;
}

export function useVideos(query: VideoQuery, { enabled = true, refetchInterval }: VideosOptions = {}) {
  const q = useLanguageQuery(query);
  const hidden = useHiddenFor(q);
  const select = useCallback((page: VideoPage): Video[] => withoutHiddenChannels(page.items, hidden), [hidden]);
  return useQuery({
    queryKey: catalogueKeys.videos(q),
    queryFn: () => catalogue.listVideos(q),
    staleTime: SHORT_FRESHNESS_MS,
    retry: RETRIES,
    enabled,
    refetchInterval,
    select,
  });
}

/** Several video lists at once, each read as useVideos reads it. */
export function useVideoLists(lists: readonly { query: VideoQuery; enabled: boolean }[]) {
  const languages = useQueryLanguages();
  const hidden = useHiddenChannelIds();
  const select = useCallback((page: VideoPage): Video[] => withoutHiddenChannels(page.items, hidden), [hidden]);
  const selectAll = useCallback((page: VideoPage): Video[] => page.items, []);
  return useQueries({
    queries: lists.map(({ query, enabled }) => {
      const q = { ...query, languages: query.languages ?? languages };
      return {
        queryKey: catalogueKeys.videos(q),
        queryFn: () => catalogue.listVideos(q),
        staleTime: SHORT_FRESHNESS_MS,
        retry: RETRIES,
        enabled,
        select: q.channelId ? selectAll : select,
      };
    }),
  });
}

export function useVideoFeed(query: VideoQuery, { enabled = true }: { enabled?: boolean } = {}) {
  const { cursor: _cursor, ...q } = useLanguageQuery(query);
  const hidden = useHiddenFor(q);
  const select = useCallback(
    (data: InfiniteData<VideoPage, string | null>): InfiniteData<VideoPage, string | null> =>
      hidden.size === 0
        ? data
        : { ...data, pages: data.pages.map((page) => ({ ...page, items: withoutHiddenChannels(page.items, hidden) })) },
    [hidden],
  );
  return useInfiniteQuery({
    queryKey: catalogueKeys.videoPages(q),
    queryFn: ({ pageParam }) => catalogue.listVideos(pageParam === null ? q : { ...q, cursor: pageParam }),
    initialPageParam: null as string | null,
    getNextPageParam: (last) => last.nextCursor,
    staleTime: SHORT_FRESHNESS_MS,
    retry: RETRIES,
    enabled,
    select,
  });
}

async function fetchVideosByIds(ids: readonly string[]): Promise<Video[]> {
  const answers = await Promise.all(pieces(ids, MAX_IDS_PER_REQUEST).map((piece) => catalogue.getVideosByIds(piece)));
  return videosInIdOrder(ids, answers.flat());
}

export function useVideosByIds(ids: readonly string[]) {
  const enabled = ids.length > 0;
  return useQuery({
    queryKey: catalogueKeys.videosByIds(ids),
    queryFn: () => fetchVideosByIds(ids),
    staleTime: SHORT_FRESHNESS_MS,
    retry: RETRIES,
    enabled,
    // A longer or changed list keeps showing the last answer while it loads.
    placeholderData: enabled ? keepPreviousData : undefined,
  });
}

export function useVideo(id: string) {
  const language = useUiLanguage();
  const select = useCallback((video: VideoDetail | null) => video && withLocalizedTags(video, language), [language]);
  return useQuery({
    queryKey: catalogueKeys.video(id),
    queryFn: () => catalogue.getVideo(id),
    staleTime: SHORT_FRESHNESS_MS,
    retry: RETRIES,
    enabled: id !== "",
    select,
  });
}

export function useVideoStats(id: string) {
  return useQuery({
    queryKey: catalogueKeys.videoStats(id),
    queryFn: () => catalogue.getVideoStats(id),
    staleTime: LONG_FRESHNESS_MS,
    retry: false,
    enabled: id !== "",
  });
}

export function useComments(id: string, enabled: boolean) {
  return useInfiniteQuery({
    queryKey: catalogueKeys.comments(id),
    queryFn: ({ pageParam }): Promise<CommentPage> => catalogue.listComments(id, pageParam),
    initialPageParam: null as string | null,
    getNextPageParam: (last) => last.nextPageToken,
    staleTime: LONG_FRESHNESS_MS,
    retry: RETRIES,
    enabled: enabled && id !== "",
  });
}

const channelsQuery = {
  queryKey: catalogueKeys.channels(),
  queryFn: () => catalogue.listChannels(),
  staleTime: LONG_FRESHNESS_MS,
  retry: RETRIES,
};

export function useChannels() {
  return useQuery(channelsQuery);
}

export function useVisibleChannels() {
  const hidden = useHiddenChannelIds();
  const { contentLanguages } = useSettings().settings;
  const select = useCallback(
    (channels: Channel[]) => visibleChannels(channels, hidden, contentLanguages),
    [hidden, contentLanguages],
  );
  return useQuery({ ...channelsQuery, select });
}

export function useChannel(id: string) {
  return useQuery({
    queryKey: catalogueKeys.channel(id),
    queryFn: () => catalogue.getChannel(id),
    staleTime: SHORT_FRESHNESS_MS,
    retry: RETRIES,
    enabled: id !== "",
  });
}

export function useCategories() {
  const language = useUiLanguage();
  const select = useCallback((categories: Category[]) => localizedCategories(categories, language), [language]);
  return useQuery({
    queryKey: catalogueKeys.categories(),
    queryFn: () => catalogue.listCategories(),
    staleTime: LONG_FRESHNESS_MS,
    retry: RETRIES,
    select,
  });
}

export function useCollections(home: boolean) {
  const language = useUiLanguage();
  const select = useCallback(
    (collections: Collection[]) => collections.map((collection) => withLocalizedTitle(collection, language)),
    [language],
  );
  return useQuery({
    queryKey: catalogueKeys.collections(home),
    queryFn: () => catalogue.listCollections(home),
    staleTime: LONG_FRESHNESS_MS,
    retry: RETRIES,
    select,
  });
}

export function useCollection(slug: string) {
  const language = useUiLanguage();
  const hidden = useHiddenChannelIds();
  const select = useCallback(
    (detail: CollectionDetail | null) =>
      detail && {
        collection: withLocalizedTitle(detail.collection, language),
        videos: withoutHiddenChannels(detail.videos, hidden),
      },
    [language, hidden],
  );
  return useQuery({
    queryKey: catalogueKeys.collection(slug),
    queryFn: () => catalogue.getCollection(slug),
    staleTime: SHORT_FRESHNESS_MS,
    retry: RETRIES,
    enabled: slug !== "",
    select,
  });
}

export function useChannelPlaylists(id: string) {
  return useQuery({
    queryKey: catalogueKeys.channelPlaylists(id),
    queryFn: () => catalogue.listChannelPlaylists(id),
    staleTime: LONG_FRESHNESS_MS,
    retry: RETRIES,
    enabled: id !== "",
  });
}

export function usePlaylist(id: string) {
  const hidden = useHiddenChannelIds();
  const select = useCallback(
    (detail: PlaylistDetail | null) => detail && { ...detail, videos: withoutHiddenChannels(detail.videos, hidden) },
    [hidden],
  );
  return useQuery({
    queryKey: catalogueKeys.playlist(id),
    queryFn: () => catalogue.getPlaylist(id),
    staleTime: LONG_FRESHNESS_MS,
    retry: RETRIES,
    enabled: id !== "",
    select,
  });
}

export function useTags(kind: TagKind) {
  const language = useUiLanguage();
  const select = useCallback((tags: Tag[]) => tags.map((tag) => withLocalizedTitle(tag, language)), [language]);
  return useQuery({
    queryKey: catalogueKeys.tags(kind),
    queryFn: () => catalogue.listTags(kind),
    staleTime: LONG_FRESHNESS_MS,
    retry: RETRIES,
    select,
  });
}
