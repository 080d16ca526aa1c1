import { transliterate } from "./transliterate";

/** A catalogue record with a Ukrainian title and optional translations (tags, collections). */
export interface TitledRecord {
  title: string;
  titles?: { ru?: string | null; en?: string | null } | null;
  kind?: string;
}

/**
 * The record's title in the interface language. Speakers without an English
 * title are shown in Latin letters; topics and collections keep the Ukrainian one.
 */
export function localizedTitle(record: TitledRecord, language: string): string {
  if (language === "ru") return record.titles?.ru ?? record.title;
  if (language === "en") {
    const english = record.titles?.en;
    if (english !== null && english !== undefined) return english;
    return record.kind === "person" ? transliterate(record.title) : record.title;
  }
  return record.title;
}
