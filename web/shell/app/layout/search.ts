/** Where a submitted search goes; null for a blank text. A new search on the search page replaces its entry. */
export function searchNavigation(text: string, pathname: string): { to: string; replace: boolean } | null {
  const query = text.trim();
  if (query === "") return null;
  return { to: `/search?q=${encodeURIComponent(query)}`, replace: pathname === "/search" };
}

/** The text the field shows for a location: the query on the search page, otherwise nothing. */
export function searchFieldText(pathname: string, search: string): string {
  if (pathname !== "/search") return "";
  return new URLSearchParams(search).get("q") ?? "";
}
