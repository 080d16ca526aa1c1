import type { TagKind, VideoQuery } from "./records";

// Every reader and every invalidation of catalogue data builds its key here.
export const catalogueKeys = {
  videos: (query: VideoQuery) => ["videos", query] as const,
  videoPages: (query: VideoQuery) => ["video-pages", query] as const,
  videosByIds: (ids: readonly string[]) => ["videos-by-ids", ids] as const,
  video: (id: string) => ["video", id] as const,
  videoStats: (id: string) => ["video-stats", id] as const,
  comments: (id: string) => ["comments", id] as const,
  channels: () => ["channels"] as const,
  channel: (id: string) => ["channel", id] as const,
  categories: () => ["categories"] as const,
  collections: (home: boolean) => ["collections", home] as const,
  collection: (slug: string) => ["collection", slug] as const,
  channelPlaylists: (id: string) => ["channelPlaylists", id] as const,
  playlist: (id: string) => ["playlist", id] as const,
  tags: (kind: TagKind) => ["tags", kind] as const,
  randomFind: (languages: readonly string[]) => ["random-find", languages] as const,
};
