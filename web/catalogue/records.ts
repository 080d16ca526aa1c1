// Catalogue records exactly as the catalogue API spells them. Times are ISO
// 8601 texts; optional fields may be missing from the JSON.

export type LiveStatus = "none" | "live" | "upcoming" | "completed";
export type TagKind = "person" | "topic";

export interface LocalizedTitles {
  ru?: string | null;
  en?: string | null;
}

export interface Video {
  id: string;
  youtubeId: string;
  title: string;
  channelId: string;
  channelTitle: string;
  publishedAt: string;
  durationSeconds: number | null;
  language: string;
  categorySlugs: string[];
  thumbnailUrl: string | null;
  liveStatus: LiveStatus;
  scheduledStartAt?: string;
  embeddable: boolean;
}

export interface VideoTag {
  slug: string;
  title: string;
  titles?: LocalizedTitles;
  kind: TagKind;
}

export interface PlaylistRef {
  id: string;
  title: string;
  videoCount: number;
}

export interface VideoDetail extends Video {
  tags?: VideoTag[];
  playlists?: PlaylistRef[];
}

export interface Chapter {
  start: number;
  title: string;
}

export interface VideoStats {
  viewCount?: number | null;
  likeCount?: number | null;
  commentCount?: number | null;
  chapters?: Chapter[];
}

export interface Comment {
  id: string;
  authorName: string;
  authorAvatarUrl: string | null;
  authorChannelUrl: string | null;
  publishedAt: string;
  text: string;
  likeCount: number;
  replies: Comment[];
  replyCount: number;
}

export interface CommentPage {
  items: Comment[];
  nextPageToken: string | null;
  disabled: boolean;
}

export interface Channel {
  id: string;
  youtubeChannelId: string;
  title: string;
  description: string;
  avatarUrl: string | null;
  languages: string[];
  primaryLanguage?: string;
  url: string;
  subscriberCount?: number;
  categorySlugs?: string[];
}

export interface Category {
  slug: string;
  title: string;
  order: number;
}

export interface TagLanguageCount {
  language: string;
  videos: number;
}

export interface TagCategoryCount {
  slug: string;
  language?: string;
  videos: number;
  hosted?: number;
}

export interface Tag {
  slug: string;
  title: string;
  titles?: LocalizedTitles;
  kind: TagKind;
  /** All videos with this tag; counts as 0 when missing. */
  videos?: number;
  byLanguage?: TagLanguageCount[];
  categories?: TagCategoryCount[];
}

export interface Collection {
  slug: string;
  title: string;
  titles?: LocalizedTitles;
  description?: string;
}

export interface CollectionDetail {
  collection: Collection;
  videos: Video[];
}

export interface Playlist {
  id: string;
  title: string;
  thumbnailUrl: string | null;
  videoCount: number;
  channelId: string;
  channelTitle: string;
}

export interface PlaylistDetail {
  playlist: Playlist;
  videos: Video[];
}

export interface VideoPage {
  items: Video[];
  nextCursor: string | null;
}

export type DurationClass = "short" | "medium" | "long";
export type ContentType = "video" | "shorts" | "broadcast" | "upcoming";
export type VideoSort = "relevance" | "newest" | "oldest" | "longest" | "shortest";

/** The filter every video list builds; every field is optional. */
export interface VideoQuery {
  languages?: string[];
  /** One slug, or several joined with "," meaning any of them. */
  categorySlug?: string;
  channelId?: string;
  channelIds?: string[];
  tagSlug?: string;
  tagRole?: "host" | "guest";
  withinHours?: number | null;
  search?: string;
  duration?: DurationClass;
  liveStatus?: "live" | "upcoming";
  excludeUpcoming?: boolean;
  contentType?: ContentType;
  contentTypes?: ContentType[];
  sort?: VideoSort;
  cursor?: string;
  limit?: number;
}
