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
  document.documentElement.setAttribute("data-theme", dark ? "dark" : "light");
}

/** Calls `onChange` whenever the system switches between light and dark; returns the remover. */
export function watchSystemTheme(onChange: () => void): () => void {
  const query = systemDarkQuery();
  if (!query) return () => undefined;
  query.addEventListener("change", onChange);
  return () => query.removeEventListener("change", onChange);
}
