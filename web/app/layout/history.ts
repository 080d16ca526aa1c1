/**
 * The router's position in the browser history: the idx it keeps in the
 * history state, 0 when there is none.
 */
export function historyIndex(state: unknown): number {
  if (typeof state !== "object" || state === null) return 0;
  const idx = (state as { idx?: unknown }).idx;
  return typeof idx === "number" && Number.isFinite(idx) ? idx : 0;
}

/** Back is offered only past the first page this page load has shown. */
export function canGoBack(state: unknown): boolean {
  return historyIndex(state) > 0;
}
