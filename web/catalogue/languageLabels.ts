// Names and badges of the language codes the catalogue sends. Only the known
// codes are looked up in the tables: any other code is shown as it is, since
// a code that happens to name a group of texts ("short") would otherwise show
// the translator's complaint instead of a name.
import type { TFunction } from "i18next";

const KNOWN_CODES: ReadonlySet<string> = new Set(["uk", "ru", "en", "und"]);

/** The language's name ("Ukrainian"), or the code itself when it is none we know. */
export function languageName(t: TFunction, code: string): string {
  return KNOWN_CODES.has(code) ? t(`languages.${code}`) : code;
}

/** A card's badge: the short name and, as its tooltip, the name; an empty code shows none. */
export function languageBadge(t: TFunction, code: string): { text: string; title: string } | null {
  if (KNOWN_CODES.has(code)) return { text: t(`languages.short.${code}`), title: t(`languages.${code}`) };
  const shown = code.trim();
  return shown === "" ? null : { text: shown, title: shown };
}
