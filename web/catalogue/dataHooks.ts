// Cached catalogue reads: each hook reads one entry of catalogueQueries;
// derived results (hidden channels dropped, titles localised) are computed
// from the cached answer at every read.
import { keepPreviousData, useInfiniteQuery, useMutation, useQueries, useQuery, type InfiniteData } from "@tanstack/react-query";
import { useCallback, useMemo } from "react";
import { useLibrarySelector, type Library } from "../library";
import type { Settings } from "../kit/settings";
import { useSettingsSelector } from "../kit/SettingsProvider";
import { catalogue } from "./catalogue";
import { catalogueQueries } from "./catalogueQueries";
import type { Category, Channel, Collection, CollectionDetail, PlaylistDetail, Tag, TagKind, Video, VideoDetail, VideoPage, VideoQuery } from "./records";
import { localizedCategories, visibleChannels, withLocalizedTags, withLocalizedTitle, withoutHiddenChannels } from "./selectors";

const selectContentLanguages = (settings: Settings) => settings.contentLanguages;
const selectUiLanguage = (settings: Settings) => settings.uiLanguage;

/** The content languages followed by "und": videos whose language was not
 *  detected are always included. */
export function useQueryLanguages(): string[] {
  const contentLanguages = useSettingsSelector(selectContentLanguages);
  return useMemo(() => [...contentLanguages, "und"], [contentLanguages]);
}

const selectHiddenChannels = (library: Library) => library.hiddenChannels;

export function useHiddenChannelIds(): ReadonlySet<string> {
  // Only a change of the hidden list itself re-renders the reader.
  const hiddenChannels = useLibrarySelector(selectHiddenChannels);
  return useMemo(() => new Set(hiddenChannels.map((entry) => entry.id)), [hiddenChannels]);
}

function useUiLanguage(): string {
  return useSettingsSelector(selectUiLanguage);
}

// The query as sent and as keyed: the content languages unless the query
// names its own.
function withLanguages(query: VideoQuery, languages: string[]): VideoQuery {
  return { ...query, languages: query.languages ?? languages };
}

const EMPTY_SET: ReadonlySet<string> = new Set();

// A channel's own page shows its videos even when the channel is hidden.
function hiddenFor(query: VideoQuery, hidden: ReadonlySet<string>): ReadonlySet<string> {
  return query.channelId ? EMPTY_SET : hidden;
}

function useSelectVisibleVideos(hidden: ReadonlySet<string>) {
  return useCallback((page: VideoPage): Video[] => withoutHiddenChannels(page.items, hidden), [hidden]);
}

export interface VideosOptions {
  enabled?: boolean;
  refetchInterval?: number | false;
}

export function useVideos(query: VideoQuery, { enabled = true, refetchInterval }: VideosOptions = {}) {
  const q = withLanguages(query, useQueryLanguages());
  const select = useSelectVisibleVideos(hiddenFor(q, useHiddenChannelIds()));
  return useQuery({ ...catalogueQueries.videos(q), enabled, refetchInterval, select });
}

/** Several video lists at once, each read as useVideos reads it. */
export function useVideoLists(lists: readonly { query: VideoQuery; enabled: boolean }[]) {
  const languages = useQueryLanguages();
  const hidden = useHiddenChannelIds();
  const select = useSelectVisibleVideos(hidden);
  const selectAll = useSelectVisibleVideos(EMPTY_SET);
  return useQueries({
    queries: lists.map(({ query, enabled }) => {
      const q = withLanguages(query, languages);
      return { ...catalogueQueries.videos(q), enabled, select: hiddenFor(q, hidden) === hidden ? select : selectAll };
    }),
  });
}

export function useVideoFeed(query: VideoQuery, { enabled = true }: { enabled?: boolean } = {}) {
  const { cursor: _cursor, ...q } = withLanguages(query, useQueryLanguages());
  const hidden = hiddenFor(q, useHiddenChannelIds());
  const select = useCallback(
    (data: InfiniteData<VideoPage, string | null>): InfiniteData<VideoPage, string | null> =>
      hidden.size === 0
        ? data
        : { ...data, pages: data.pages.map((page) => ({ ...page, items: withoutHiddenChannels(page.items, hidden) })) },
    [hidden],
  );
  return useInfiniteQuery({ ...catalogueQueries.videoPages(q), enabled, select });
}

export function useVideosByIds(ids: readonly string[]) {
  const enabled = ids.length > 0;
  return useQuery({
    ...catalogueQueries.videosByIds(ids),
    enabled,
    // A longer or changed list keeps showing the last answer while it loads.
    placeholderData: enabled ? keepPreviousData : undefined,
  });
}

export function useVideo(id: string) {
  const language = useUiLanguage();
  const select = useCallback((video: VideoDetail | null) => video && withLocalizedTags(video, language), [language]);
  return useQuery({ ...catalogueQueries.video(id), enabled: id !== "", select });
}

export function useVideoStats(id: string) {
  return useQuery({ ...catalogueQueries.videoStats(id), enabled: id !== "" });
}

export function useComments(id: string, enabled: boolean) {
  return useInfiniteQuery({ ...catalogueQueries.comments(id), enabled: enabled && id !== "" });
}

export function useChannels() {
  return useQuery(catalogueQueries.channels());
}

export function useVisibleChannels() {
  const hidden = useHiddenChannelIds();
  const contentLanguages = useSettingsSelector(selectContentLanguages);
  const select = useCallback(
    (channels: Channel[]) => visibleChannels(channels, hidden, contentLanguages),
    [hidden, contentLanguages],
  );
  return useQuery({ ...catalogueQueries.channels(), select });
}

export function useChannel(id: string) {
  return useQuery({ ...catalogueQueries.channel(id), enabled: id !== "" });
}

export function useCategories() {
  const language = useUiLanguage();
  const select = useCallback((categories: Category[]) => localizedCategories(categories, language), [language]);
  return useQuery({ ...catalogueQueries.categories(), select });
}

export function useCollections(home: boolean) {
  const language = useUiLanguage();
  const select = useCallback(
    (collections: Collection[]) => collections.map((collection) => withLocalizedTitle(collection, language)),
    [language],
  );
  return useQuery({ ...catalogueQueries.collections(home), select });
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
  return useQuery({ ...catalogueQueries.collection(slug), enabled: slug !== "", select });
}

export function useChannelPlaylists(id: string) {
  return useQuery({ ...catalogueQueries.channelPlaylists(id), enabled: id !== "" });
}

export function usePlaylist(id: string) {
  const hidden = useHiddenChannelIds();
  const select = useCallback(
    (detail: PlaylistDetail | null) => detail && { ...detail, videos: withoutHiddenChannels(detail.videos, hidden) },
    [hidden],
  );
  return useQuery({ ...catalogueQueries.playlist(id), enabled: id !== "", select });
}

export function useTags(kind: TagKind) {
  const language = useUiLanguage();
  const select = useCallback((tags: Tag[]) => tags.map((tag) => withLocalizedTitle(tag, language)), [language]);
  return useQuery({ ...catalogueQueries.tags(kind), select });
}

/** The home page's random find in the content languages. */
export function useRandomFind() {
  return useQuery(catalogueQueries.randomFind(useQueryLanguages()));
}

/** Asks the catalogue for one random video of the query, leaving out the
 *  excluded ids; null when none matches. */
export function useRandomPick() {
  return useMutation({
    mutationFn: ({ query, exclude }: { query: VideoQuery; exclude: readonly string[] }) => catalogue.randomVideo(query, exclude),
  });
}
