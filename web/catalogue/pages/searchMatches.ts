/** How many channels, speakers and topics a search lists. */
export const SEARCH_LIST_CAP = 12;

/** The items whose title holds the query, ignoring letter case the locale's way; list order kept. */
export function titleMatches<T extends { title: string }>(items: readonly T[] | undefined, q: string, locale: string, cap = Infinity): T[] {
  if (!items) return [];
  const needle = q.toLocaleLowerCase(locale);
  const found: T[] = [];
  for (const item of items) {
    if (found.length >= cap) break;
    if (item.title.toLocaleLowerCase(locale).includes(needle)) found.push(item);
  }
  return found;
}
