import { CONTENT_LANGUAGES, type ContentLanguage } from "./constants";

/**
 * The content languages after `language` is switched on or off, in the order
 * of CONTENT_LANGUAGES; null when that would leave none.
 */
export function toggleContentLanguage(current: readonly ContentLanguage[], language: ContentLanguage): ContentLanguage[] | null {
  const chosen = current.includes(language) ? current.filter((item) => item !== language) : [...current, language];
  if (chosen.length === 0) return null;
  return CONTENT_LANGUAGES.filter((item) => chosen.includes(item));
}
