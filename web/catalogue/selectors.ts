// What the data hooks derive from cached answers at every read: the cache
// keeps the server's answer, so hiding a channel or switching the interface
// language needs no request.
import { localizedTitle } from "../kit/localizedTitle";
import { categoryTitle } from "./categoryTitles";
import type { Category, Channel, LocalizedTitles, Video, VideoDetail } from "./records";

export function withoutHiddenChannels<T extends { channelId: string }>(videos: T[], hidden: ReadonlySet<string>): T[] {
  return hidden.size === 0 ? videos : videos.filter((video) => !hidden.has(video.channelId));
}

/** The channels lists show: not hidden, and in one of the content languages
 *  when the channel names a main language. Server order is kept. */
export function visibleChannels(channels: Channel[], hidden: ReadonlySet<string>, contentLanguages: readonly string[]): Channel[] {
  return channels.filter(
    (channel) =>
      !hidden.has(channel.id) &&
      (channel.primaryLanguage === undefined || contentLanguages.includes(channel.primaryLanguage)),
  );
}

interface Titled {
  title: string;
  titles?: LocalizedTitles;
  kind?: string;
}

/** The record with its title in the interface language; the same record when
 *  that title is the one it already has. */
export function withLocalizedTitle<T extends Titled>(record: T, language: string): T {
  const title = localizedTitle(record, language);
  return title === record.title ? record : { ...record, title };
}

export function withLocalizedTags(video: VideoDetail, language: string): VideoDetail {
  if (!video.tags) return video;
  const tags = video.tags.map((tag) => withLocalizedTitle(tag, language));
  return tags.every((tag, i) => tag === video.tags![i]) ? video : { ...video, tags };
}

export function localizedCategories(categories: Category[], language: string): Category[] {
  if (language === "uk") return categories;
  return categories.map((category) => {
    const title = categoryTitle(language, category.slug, category.title);
    return title === category.title ? category : { ...category, title };
  });
}

/** For each id in order, its video; ids without one are left out and an id
 *  listed twice yields its video twice. */
export function videosInIdOrder(ids: readonly string[], videos: readonly Video[]): Video[] {
  const byId = new Map(videos.map((video) => [video.id, video]));
  return ids.flatMap((id) => {
    const video = byId.get(id);
    return video ? [video] : [];
  });
}
