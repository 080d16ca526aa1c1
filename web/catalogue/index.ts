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
export { byId, distinctBy } from "./recordReaders";
export {
  categoryPath,
  channelPath,
  collectionPath,
  liveTvPath,
  personPath,
  playlistPath,
  playlistWatchPath,
  SEARCH_PATH,
  searchPath,
  topicPath,
  watchPath,
} from "./paths";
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
export { VideoCard, type VideoCardProps } from "./videos/VideoCard";
export { VideoCardMenu, type VideoCardMenuProps } from "./videos/VideoCardMenu";
export { VideoFeed, type VideoFeedProps } from "./videos/VideoFeed";
export { VIDEO_GRID_CLASS, VideoGrid } from "./videos/VideoGrid";
export { VideoShelf, type VideoShelfProps } from "./videos/VideoShelf";
export { VideoThumbnail, type VideoThumbnailProps } from "./videos/VideoThumbnail";

export { FeedbackDialogHost } from "./feedback/FeedbackDialogHost";
export { openFeedback, useFeedbackDialog, type FeedbackDialogState, type FeedbackOptions } from "./feedback/feedbackStore";
export { isChannelUrl } from "./feedback/isChannelUrl";
export {
  FEEDBACK_KINDS,
  submitFeedback,
  type FeedbackKind,
  type FeedbackRequest,
  type FeedbackResponse,
} from "./feedback/submitFeedback";

export { PlaylistCard } from "./playlists/PlaylistCard";
export { PlaylistOrderToggle } from "./playlists/PlaylistOrderToggle";
export { setPlaylistNewestFirst, useOrderedPlaylistVideos, usePlaylistNewestFirst } from "./playlists/playlistOrder";
export { playlistContinueTarget, playlistItemProgress, type PlaylistItemProgress } from "./playlists/playlistProgress";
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
export const ChannelsPage = /* @__PURE__ */ lazy(() => import("./pages/ChannelsPage").then((module) => ({ default: module.ChannelsPage })));
export const ChannelPage = /* @__PURE__ */ lazy(() => import("./pages/ChannelPage").then((module) => ({ default: module.ChannelPage })));
export const PlaylistPage = /* @__PURE__ */ lazy(() => import("./pages/PlaylistPage").then((module) => ({ default: module.PlaylistPage })));
export const LibraryPage = /* @__PURE__ */ lazy(() => import("./pages/LibraryPage").then((module) => ({ default: module.LibraryPage })));
export const PeoplePage = /* @__PURE__ */ lazy(() => import("./pages/PeoplePage").then((module) => ({ default: module.PeoplePage })));
export const TopicsPage = /* @__PURE__ */ lazy(() => import("./pages/TopicsPage").then((module) => ({ default: module.TopicsPage })));
export const TagPageRoute = /* @__PURE__ */ lazy(() => import("./pages/TagPage").then((module) => ({ default: module.TagPageRoute })));
