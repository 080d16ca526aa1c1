import type { Video } from "../records";

/** The words of a local search, lower-cased the locale's way; blanks dropped. */
export function localSearchWords(text: string, locale: string): string[] {
  return text
    .toLocaleLowerCase(locale)
    .split(/\s+/)
    .filter((word) => word !== "");
}

/** Whether the title and channel title together hold every word, in any order. */
export function matchesLocalSearch(video: Pick<Video, "title" | "channelTitle">, words: readonly string[], locale: string): boolean {
  if (words.length === 0) return true;
  const haystack = `${video.title} ${video.channelTitle}`.toLocaleLowerCase(locale);
  return words.every((word) => haystack.includes(word));
}
