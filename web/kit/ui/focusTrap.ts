// Where Tab goes inside a modal dialog.

/**
 * The control to focus for a Tab (or Shift+Tab with `backwards`) so that the
 * focus stays among `focusables`, or null where the browser's own order
 * already keeps it there. From the last control Tab goes round to the first,
 * from the first Shift+Tab to the last, and from anywhere outside the list
 * the focus comes in at its first (or last).
 */
export function wrapFocus<T>(focusables: readonly T[], active: T | null, backwards: boolean): T | null {
  const first = focusables[0];
  const last = focusables[focusables.length - 1];
  if (first === undefined || last === undefined) return null;
  if (!focusables.includes(active as T)) return backwards ? last : first;
  if (backwards && active === first) return last;
  if (!backwards && active === last) return first;
  return null;
}

const FOCUSABLE = 'a[href], button, input:not([type="hidden"]), select, textarea, [tabindex]';

/** The controls in `container` that Tab can reach, in document order. */
export function tabbableIn(container: Element): HTMLElement[] {
  return [...container.querySelectorAll<HTMLElement>(FOCUSABLE)].filter((element) => element.tabIndex >= 0 && !element.matches(":disabled"));
}
