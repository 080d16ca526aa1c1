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

/** The most ids one getVideosByIds call takes. */
export const MAX_IDS_PER_REQUEST = 50;

/** Every read of catalogue data; the HTTP client and the demo catalogue both
 *  implement it. Operations reject with ApiError. */
export interface CatalogueClient {
  readonly isDemo: boolean;
  listVideos(query: VideoQuery): Promise<VideoPage>;
  getVideo(id: string): Promise<VideoDetail | null>;
  getVideoStats(id: string): Promise<VideoStats | null>;
  listComments(id: string, page?: string | null): Promise<CommentPage>;
  /** At most MAX_IDS_PER_REQUEST ids (the HTTP client asks for the first
   *  that many only); for more, use videosByIdsInPieces. The videos found,
   *  in any order. */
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

/** Cuts items, in order, into consecutive pieces of `size`. */
function pieces<T>(items: readonly T[], size: number): T[][] {
  const result: T[][] = [];
  for (let start = 0; start < items.length; start += size) result.push(items.slice(start, start + size));
  return result;
}

/** The videos of any number of ids: one getVideosByIds call per piece of
 *  MAX_IDS_PER_REQUEST ids, all at once, their answers joined; any failed
 *  piece fails the whole. */
export async function videosByIdsInPieces(client: CatalogueClient, ids: readonly string[]): Promise<Video[]> {
  const answers = await Promise.all(pieces(ids, MAX_IDS_PER_REQUEST).map((piece) => client.getVideosByIds(piece)));
  return answers.flat();
}
