// Whether the sidebar is collapsed. A narrow window starts collapsed and may
// be opened until it is widened again; in a wide window the stored choice
// holds. One store per page, created when the script loads.
import { readStored, STORAGE_CLEARED_EVENT, writeStored } from "./storage";
import { createStore, useStore, type Store } from "./store";

export const NARROW_QUERY = "(width < 860px)";
const SIDEBAR_KEY = "sidebar.collapsed";

/** The part of a MediaQueryList the sidebar watches. */
export interface NarrowQuery {
  readonly matches: boolean;
  addEventListener(type: "change", listener: () => void): void;
}

export interface SidebarState {
  collapsed: Store<boolean>;
  toggle(): void;
}

export function createSidebarState(narrow: NarrowQuery | null): SidebarState {
  let storedCollapsed = readStored(SIDEBAR_KEY, false) === true;
  let openWhileNarrow = false;
  const collapsed = createStore(false);
  const isNarrow = () => narrow?.matches === true;

  function apply() {
    const value = isNarrow() ? !openWhileNarrow : storedCollapsed;
    if (value) document.documentElement.setAttribute("data-sidebar", "collapsed");
    else document.documentElement.removeAttribute("data-sidebar");
    collapsed.set(value);
  }

  apply();
  narrow?.addEventListener("change", () => {
    openWhileNarrow = false;
    apply();
  });
  // Cleared local data takes the stored choice with it, so a later toggle
  // does not write the old one back.
  window.addEventListener(STORAGE_CLEARED_EVENT, () => {
    storedCollapsed = false;
    apply();
  });

  return {
    collapsed,
    toggle() {
      if (isNarrow()) {
        openWhileNarrow = !openWhileNarrow;
      } else {
        storedCollapsed = !storedCollapsed;
        writeStored(SIDEBAR_KEY, storedCollapsed);
      }
      apply();
    },
  };
}

function narrowQuery(): NarrowQuery | null {
  try {
    return typeof matchMedia === "function" ? matchMedia(NARROW_QUERY) : null;
  } catch {
    return null;
  }
}

const sidebar = createSidebarState(narrowQuery());

export function toggleSidebar(): void {
  sidebar.toggle();
}

/** [collapsed, toggleSidebar]; re-renders whenever the state changes. */
export function useSidebarCollapsed(): [boolean, () => void] {
  return [useStore(sidebar.collapsed), toggleSidebar];
}
