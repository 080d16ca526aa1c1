// Readers that turn the JSON of catalogue answers into records. Every page
// relies on the record types, so this is the one place where a record that
// does not fit them is dealt with:
// - a field the type requires, of the wrong JSON type: the record is unusable
//   (a list leaves it out, a single-record operation fails);
// - a nullable field of the wrong type reads as null, i.e. unknown;
// - an optional field of the wrong type reads as missing;
// - in a list field, the entries that cannot be read are left out;
// - a list answer names each record once (distinctBy), except a playlist's.
// A record that fits is returned as it came (the same object), extra fields
// and all; only a record that needed mending is copied.
import type {
  Category,
  Channel,
  Chapter,
  Collection,
  Comment,
  LocalizedTitles,
  Playlist,
  PlaylistRef,
  Tag,
  TagCategoryCount,
  TagLanguageCount,
  Video,
  VideoDetail,
  VideoStats,
  VideoTag,
} from "./records";

/** A record of type T, or null when the value cannot be one. */
export type Reader<T> = (value: unknown) => T | null;

type JsonObject = Record<string, unknown>;

export const isJsonObject = (value: unknown): value is JsonObject =>
  typeof value === "object" && value !== null && !Array.isArray(value);

// What a field reader answers for a value it cannot use.
const UNUSABLE = Symbol("unusable");
type FieldReader = (value: unknown) => unknown;
interface OptionalField {
  optional: FieldReader;
}

/** Every field of T, each marked optional exactly when T lets it be missing. */
type Shape<T> = { [K in keyof T]-?: undefined extends T[K] ? OptionalField : FieldReader };

const optional = (read: FieldReader): OptionalField => ({ optional: read });

// A lone UTF-16 surrogate: text that cannot be percent-encoded into an address.
const LONE_SURROGATE = /[\uD800-\uDFFF]/u;

const text: FieldReader = (value) => (typeof value === "string" ? value : UNUSABLE);
/** Text that goes into addresses (a YouTube id). */
const addressText: FieldReader = (value) => (typeof value === "string" && !LONE_SURROGATE.test(value) ? value : UNUSABLE);
/** An id or slug: pages link and key by it, so it must be there and fit an address. */
const id: FieldReader = (value) => (value !== "" ? addressText(value) : UNUSABLE);
// JSON numbers are always finite.
const number: FieldReader = (value) => (typeof value === "number" ? value : UNUSABLE);
const boolean: FieldReader = (value) => (typeof value === "boolean" ? value : UNUSABLE);
const oneOf =
  (...allowed: readonly string[]): FieldReader =>
  (value) =>
    typeof value === "string" && allowed.includes(value) ? value : UNUSABLE;
/** Null allowed; anything else must read. */
const nullable =
  (read: FieldReader): FieldReader =>
  (value) =>
    value === null ? null : read(value);
/** Null when unknown: a wrong value (or none) is unknown too. */
const orNull =
  (read: FieldReader): FieldReader =>
  (value) => {
    const result = read(value);
    return result === UNUSABLE ? null : result;
  };

/** An array of what `read` accepts; the same array when every entry fits. */
function listOf(read: FieldReader): FieldReader {
  return (value) => {
    if (!Array.isArray(value)) return UNUSABLE;
    let mended: unknown[] | undefined;
    value.forEach((entry: unknown, index) => {
      const result = read(entry);
      if (result === entry && mended === undefined) return;
      mended ??= value.slice(0, index);
      if (result !== UNUSABLE) mended.push(result);
    });
    return mended ?? value;
  };
}

function reader<T>(shape: Shape<T>): Reader<T> {
  const fields = Object.entries(shape) as Array<[string, FieldReader | OptionalField]>;
  return (value) => {
    if (!isJsonObject(value)) return null;
    let mended: JsonObject | undefined;
    for (const [field, spec] of fields) {
      const current = Object.hasOwn(value, field) ? value[field] : undefined;
      const isOptional = typeof spec !== "function";
      if (isOptional && current === undefined) continue;
      const result = (isOptional ? spec.optional : spec)(current);
      if (result === current) continue;
      if (result === UNUSABLE && !isOptional) return null;
      mended ??= { ...value };
      if (result === UNUSABLE) delete mended[field];
      else mended[field] = result;
    }
    return (mended ?? value) as T;
  };
}

/** A field holding a record of `read`. */
const recordOf =
  <T>(read: Reader<T>): FieldReader =>
  (value) =>
    read(value) ?? UNUSABLE;

const localizedTitles: Shape<LocalizedTitles> = {
  ru: optional(nullable(text)),
  en: optional(nullable(text)),
};
const titles = optional(recordOf(reader(localizedTitles)));

const videoShape: Shape<Video> = {
  id,
  youtubeId: addressText,
  title: text,
  channelId: id,
  channelTitle: text,
  publishedAt: text,
  durationSeconds: orNull(number),
  language: text,
  categorySlugs: listOf(text),
  thumbnailUrl: orNull(text),
  liveStatus: oneOf("none", "live", "upcoming", "completed"),
  scheduledStartAt: optional(text),
  embeddable: boolean,
};

const videoTag: Shape<VideoTag> = { slug: id, title: text, titles, kind: oneOf("person", "topic") };
const playlistRef: Shape<PlaylistRef> = { id, title: text, videoCount: number };
const chapter: Shape<Chapter> = { start: number, title: text };
const tagLanguageCount: Shape<TagLanguageCount> = { language: text, videos: number };
const tagCategoryCount: Shape<TagCategoryCount> = { slug: id, language: optional(text), videos: number, hosted: optional(number) };

export const readVideo: Reader<Video> = reader(videoShape);

export const readVideoDetail: Reader<VideoDetail> = reader<VideoDetail>({
  ...videoShape,
  tags: optional(listOf(recordOf(reader(videoTag)))),
  playlists: optional(listOf(recordOf(reader(playlistRef)))),
});

export const readVideoStats: Reader<VideoStats> = reader<VideoStats>({
  viewCount: optional(nullable(number)),
  likeCount: optional(nullable(number)),
  commentCount: optional(nullable(number)),
  chapters: optional(listOf(recordOf(reader(chapter)))),
});

export const readComment: Reader<Comment> = reader<Comment>({
  id,
  authorName: text,
  authorAvatarUrl: orNull(text),
  authorChannelUrl: orNull(text),
  publishedAt: text,
  text,
  likeCount: number,
  replies: (value) => listOf(recordOf(readComment))(value),
  replyCount: number,
});

export const readChannel: Reader<Channel> = reader<Channel>({
  id,
  youtubeChannelId: text,
  title: text,
  description: text,
  avatarUrl: orNull(text),
  languages: listOf(text),
  primaryLanguage: optional(text),
  url: text,
  subscriberCount: optional(number),
  categorySlugs: optional(listOf(text)),
});

export const readCategory: Reader<Category> = reader<Category>({ slug: id, title: text, order: number });

export const readTag: Reader<Tag> = reader<Tag>({
  slug: id,
  title: text,
  titles,
  kind: oneOf("person", "topic"),
  videos: optional(number),
  byLanguage: optional(listOf(recordOf(reader(tagLanguageCount)))),
  categories: optional(listOf(recordOf(reader(tagCategoryCount)))),
});

export const readCollection: Reader<Collection> = reader<Collection>({
  slug: id,
  title: text,
  titles,
  description: optional(text),
});

export const readPlaylist: Reader<Playlist> = reader<Playlist>({
  id,
  title: text,
  thumbnailUrl: orNull(text),
  videoCount: number,
  channelId: id,
  channelTitle: text,
});

/** The entries of a list answer that can be read; the others are left out. */
export function readList<T>(values: readonly unknown[], read: Reader<T>): T[] {
  return listOf(recordOf(read))(values) as T[];
}

/** Each record once, at its first place: pages key their lists by id or
 *  slug, and a key met twice leaves stale entries behind when the list
 *  changes. The same list when no key repeats. */
export function distinctBy<T>(records: T[], key: (record: T) => string): T[] {
  const seen = new Set<string>();
  const list = records.filter((record) => {
    const value = key(record);
    if (seen.has(value)) return false;
    seen.add(value);
    return true;
  });
  return list.length === records.length ? records : list;
}

export const byId = (record: { id: string }) => record.id;
export const bySlug = (record: { slug: string }) => record.slug;

/** A paging token: a text that is not empty, else no further page. An empty
 *  token would ask for the first page again, and again. */
export function readPageToken(value: unknown): string | null {
  return typeof value === "string" && value !== "" ? value : null;
}
