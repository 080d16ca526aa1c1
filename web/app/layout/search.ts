import { SEARCH_PATH, searchPath } from "../../catalogue";

/** Where a submitted search goes; null for a blank text. A new search on the search page replaces its entry. */
export function searchNavigation(text: string, pathname: string): { to: string; replace: boolean } | null {
  const query = text.trim();
  if (query === "") return null;
  return { to: searchPath(query), replace: pathname === SEARCH_PATH };
}

/** The text the field shows for a location: the query on the search page, otherwise nothing. */
export function searchFieldText(pathname: string, search: string): string {
  if (pathname !== SEARCH_PATH) return "";
  return new URLSearchParams(search).get("q") ?? "";
}

/**
 * The field's text once the router reaches a location whose text is
 * `arrived`. The router reaches it only after the next page's code has
 * loaded; what the viewer typed after the address changed (`editedAt`, the
 * address then, equals `address`, the address now) is newer, and stays.
 */
export function fieldTextOnArrival(arrived: string, text: string, editedAt: string | null, address: string): string {
  return editedAt === address ? text : arrived;
}

/**
 * The path of the hash route in an address's hash ("#/search?q=a" gives
 * "/search"; no hash gives "/"). The address changes the moment a navigation
 * starts, while the router's location is kept until the next page's code has
 * loaded, so decisions about the page being left read this.
 */
export function routePathOf(hash: string): string {
  const route = hash.startsWith("#") ? hash.slice(1) : hash;
  return new URL(route, "http://route.invalid/").pathname;
}
