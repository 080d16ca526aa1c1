// The colour theme on the root element (the stylesheet keys on data-theme).
import type { ThemeMode } from "./settings";

const DARK_QUERY = "(prefers-color-scheme: dark)";

function systemDarkQuery(): MediaQueryList | null {
  try {
    return typeof matchMedia === "function" ? matchMedia(DARK_QUERY) : null;
  } catch {
    return null;
  }
}

export function applyTheme(theme: ThemeMode): void {
  const dark = theme === "dark" || (theme === "system" && systemDarkQuery()?.matches === true);
  const root = document.documentElement;
  root.setAttribute("data-theme", dark ? "dark" : "light");
  // The page's background as its theme colour: the desktop window paints its frame in it.
  const background = getComputedStyle(root).getPropertyValue("--bg").trim();
  if (!background) return;
  let meta = document.head.querySelector<HTMLMetaElement>('meta[name="theme-color"]');
  if (!meta) {
    meta = document.createElement("meta");
    meta.name = "theme-color";
    document.head.append(meta);
  }
  meta.content = background;
}

/** Calls `onChange` whenever the system switches between light and dark; returns the remover. */
export function watchSystemTheme(onChange: () => void): () => void {
  const query = systemDarkQuery();
  if (!query) return () => undefined;
  query.addEventListener("change", onChange);
  return () => query.removeEventListener("change", onChange);
}
