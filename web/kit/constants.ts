// Fixed domain values shared by the shell and the catalogue.

export interface AppIdentity {
  name: string;
}

export const APP_IDENTITY: AppIdentity = { name: "Orvello" };

/** The languages a video can be in, in the order lists of them are written. */
export const CONTENT_LANGUAGES = ["uk", "ru", "en"] as const;
export type ContentLanguage = (typeof CONTENT_LANGUAGES)[number];

export function isContentLanguage(value: unknown): value is ContentLanguage {
  return (CONTENT_LANGUAGES as readonly unknown[]).includes(value);
}

/** Texts a built-in record carries for each interface language. */
export interface LocalizedText {
  uk: string;
  ru: string;
  en: string;
}

/** Upper bounds, in seconds, of the short and medium duration classes. */
export const DURATION_BUCKETS = { shortMax: 600, mediumMax: 2400 } as const;

export type DurationBucket = "short" | "medium" | "long";

export function durationBucket(seconds: number | null | undefined): DurationBucket | null {
  if (seconds === null || seconds === undefined) return null;
  if (seconds < DURATION_BUCKETS.shortMax) return "short";
  if (seconds <= DURATION_BUCKETS.mediumMax) return "medium";
  return "long";
}

const CATEGORY_ROWS: ReadonlyArray<readonly [slug: string, title: string]> = [
  ["sermons", "Проповіді"],
  ["bible-study", "Біблійні дослідження"],
  ["sabbath-school", "Суботня школа"],
  ["interviews", "Інтерв'ю та дискусії"],
  ["music", "Християнська музика"],
  ["family", "Сім'я та стосунки"],
  ["kids", "Діти"],
  ["youth", "Молодь"],
  ["health", "Здоров'я"],
  ["prophecy", "Біблійні пророцтва"],
  ["church-history", "Історія церкви"],
  ["mission", "Місіонерство"],
  ["qa", "Запитання та відповіді"],
  ["testimonies", "Свідчення"],
  ["documentaries", "Документальні матеріали"],
  ["shorts", "Короткі відео"],
  ["other", "Інше"],
];

/** The built-in category list (catalogue `Category` records, Ukrainian titles). */
export const DEFAULT_CATEGORIES: ReadonlyArray<{ slug: string; title: string; order: number }> = CATEGORY_ROWS.map(
  ([slug, title], order) => ({ slug, title, order }),
);
