// The catalogue's public face: the one module other folders import.
import { lazy } from "react";

export { ApiError } from "./apiError";
export { catalogue } from "./catalogue";
export { MAX_IDS_PER_REQUEST, videosByIdsInPieces, type CatalogueClient } from "./catalogueClient";
export { catalogueQueries } from "./catalogueQueries";
export { CATEGORY_TITLES, categoryTitle } from "./categoryTitles";
export {
  useCategories,
  useChannel,
  useChannelPlaylists,
  useChannels,
  useCollection,
  useCollections,
  useComments,
  useHiddenChannelIds,
  usePlaylist,
  useQueryLanguages,
  useTags,
  useVideo,
  useVideoFeed,
  useVideos,
  useVideosByIds,
  useVideoStats,
  useVisibleChannels,
  type VideosOptions,
} from "./dataHooks";
export { formatCount, formatDateTime, formatDuration, formatRelativeTime } from "./format";
export type * from "./records";
export { serviceConfig, type ServiceConfig } from "./serviceConfig";

export { ChannelAvatar, type ChannelAvatarProps } from "./channels/ChannelAvatar";
export { CHANNEL_GRID_CLASS, ChannelTile } from "./channels/ChannelTile";
export { subscriberText } from "./channels/subscriberText";

export { EMPTY_FILTERS, type FilterControl, type FilterState } from "./filters/filterState";
export { FilterBar, type FilterBarProps } from "./filters/FilterBar";
export { useHideWatched } from "./filters/hideWatched";
export { categoryIcon, topicIcon } from "./filters/icons";
export { InlineSearchBox, type InlineSearchBoxProps } from "./filters/InlineSearchBox";
export { SHOW_UPCOMING_KEYS, useShowUpcoming, type ShowUpcomingKey } from "./filters/showUpcoming";
export { UnwatchedToggle } from "./filters/UnwatchedToggle";
export { UpcomingToggle, type UpcomingToggleProps } from "./filters/UpcomingToggle";
export { useFilterQuery } from "./filters/useFilterQuery";
export { useSearchAsYouType, type SearchAsYouType } from "./filters/useSearchAsYouType";

export { useReminderToggle, type ReminderToggle } from "./videos/useReminderToggle";
export { VideoCardSkeleton, VideoGridSkeleton, VideoShelfSkeleton } from "./videos/skeletons";
export { channelPath, VideoCard, watchPath, type VideoCardProps } from "./videos/VideoCard";
export { VideoCardMenu, type VideoCardMenuProps } from "./videos/VideoCardMenu";
export { VideoFeed, type VideoFeedProps } from "./videos/VideoFeed";
export { VIDEO_GRID_CLASS, VideoGrid } from "./videos/VideoGrid";
export { VideoShelf, type VideoShelfProps } from "./videos/VideoShelf";
export { VideoThumbnail, type VideoThumbnailProps } from "./videos/VideoThumbnail";

export { PlaylistCard, playlistPath } from "./playlists/PlaylistCard";
export { PlaylistOrderToggle } from "./playlists/PlaylistOrderToggle";
export { setPlaylistNewestFirst, useOrderedPlaylistVideos, usePlaylistNewestFirst } from "./playlists/playlistOrder";
export {
  playlistContinueTarget,
  playlistItemProgress,
  playlistWatchPath,
  type PlaylistItemProgress,
} from "./playlists/playlistProgress";
export { PlaylistVideoRow, type PlaylistVideoRowProps } from "./playlists/PlaylistVideoRow";

export { NotFoundPage } from "./pages/NotFoundPage";

// The pages load on demand, each in a chunk of its own.
export const HomePage = /* @__PURE__ */ lazy(() => import("./pages/HomePage").then((module) => ({ default: module.HomePage })));
export const NewVideosPage = /* @__PURE__ */ lazy(() => import("./pages/NewVideosPage").then((module) => ({ default: module.NewVideosPage })));
export const CategoriesPage = /* @__PURE__ */ lazy(() => import("./pages/CategoriesPage").then((module) => ({ default: module.CategoriesPage })));
export const CategoryPage = /* @__PURE__ */ lazy(() => import("./pages/CategoryPage").then((module) => ({ default: module.CategoryPage })));
export const CollectionPage = /* @__PURE__ */ lazy(() => import("./pages/CollectionPage").then((module) => ({ default: module.CollectionPage })));
export const RandomPage = /* @__PURE__ */ lazy(() => import("./pages/RandomPage").then((module) => ({ default: module.RandomPage })));
export const SearchPage = /* @__PURE__ */ lazy(() => import("./pages/SearchPage").then((module) => ({ default: module.SearchPage })));
