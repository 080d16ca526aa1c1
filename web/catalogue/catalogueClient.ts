import type {
  Category,
  Channel,
  Collection,
  CollectionDetail,
  CommentPage,
  Playlist,
  PlaylistDetail,
  Tag,
  TagKind,
  Video,
  VideoDetail,
  VideoPage,
  VideoQuery,
  VideoStats,
} from "./records";

/** Every read of catalogue data; the HTTP client and the demo catalogue both
 *  implement it. Operations reject with ApiError. */
export interface CatalogueClient {
  readonly isDemo: boolean;
  listVideos(query: VideoQuery): Promise<VideoPage>;
  getVideo(id: string): Promise<VideoDetail | null>;
  getVideoStats(id: string): Promise<VideoStats | null>;
  listComments(id: string, page?: string | null): Promise<CommentPage>;
  getVideosByIds(ids: readonly string[]): Promise<Video[]>;
  listChannels(): Promise<Channel[]>;
  getChannel(id: string): Promise<Channel | null>;
  listCategories(): Promise<Category[]>;
  listTags(kind: TagKind): Promise<Tag[]>;
  listCollections(home: boolean): Promise<Collection[]>;
  getCollection(slug: string): Promise<CollectionDetail | null>;
  listChannelPlaylists(id: string): Promise<Playlist[]>;
  getPlaylist(id: string): Promise<PlaylistDetail | null>;
  randomVideo(query: VideoQuery, exclude: readonly string[]): Promise<Video | null>;
}
