// The one door through which the front end opens outside links.
import { BUILD_SETTINGS } from "./buildSettings";
import { isDesktop } from "./platform";

/** Hosts whose https addresses may be opened, whatever the path. */
export const OUTSIDE_LINK_HOSTS: ReadonlySet<string> = new Set([
  "youtube.com",
  "www.youtube.com",
  "youtu.be",
  "m.youtube.com",
]);

function pageOf(address: string): string | null {
  try {
    const url = new URL(address);
    return url.origin + url.pathname;
  } catch {
    return null;
  }
}

/** Single pages (origin and path, exactly) that may be opened. */
export const OUTSIDE_LINK_PAGES: ReadonlySet<string> = new Set(
  ["https://www.google.com/policies/privacy", BUILD_SETTINGS.liveSiteUrl]
    .map(pageOf)
    .filter((page): page is string => page !== null),
);

function allowedOutsideLink(address: string): URL | null {
  let url: URL;
  try {
    url = new URL(address);
  } catch {
    return null;
  }
  if (url.protocol !== "https:") return null;
  if (OUTSIDE_LINK_HOSTS.has(url.hostname) || OUTSIDE_LINK_PAGES.has(url.origin + url.pathname)) return url;
  return null;
}

/**
 * Opens an allowed address in the system's browser (a new browsing context in
 * a plain browser) and resolves true; any other address resolves false and
 * nothing happens.
 */
export async function openExternal(address: string): Promise<boolean> {
  const url = allowedOutsideLink(address);
  if (!url) return false;
  if (isDesktop) {
    const { openUrl } = await import("../platform/opener");
    await openUrl(url.href);
  } else {
    window.open(url.href, "_blank", "noopener");
  }
  return true;
}
