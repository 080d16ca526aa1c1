/** The filter text as compared: trimmed and lower-cased the locale's way. */
export function nameFilterText(text: string, locale: string): string {
  return text.trim().toLocaleLowerCase(locale);
}

/** The records whose title holds the filter text, in their order; all of them for an empty filter. */
export function namesMatching<T extends { title: string }>(records: readonly T[], text: string, locale: string): T[] {
  const wanted = nameFilterText(text, locale);
  if (wanted === "") return [...records];
  return records.filter((record) => record.title.toLocaleLowerCase(locale).includes(wanted));
}
