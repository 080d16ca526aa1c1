// Whether the sidebar is collapsed. A narrow window starts collapsed and may
// be opened until it is widened again; in a wide window the stored choice
// holds. One store per page, created when the script loads, so the root
// element is marked before the first paint; it watches the window's width
// and the stored choice while someone shows the sidebar.
import { createLocalStore } from "./localStore";
import { readStored, writeStored } from "./storage";
import { createStore, useStore, type Store } from "./store";

export const NARROW_QUERY = "(width < 860px)";
const SIDEBAR_KEY = "sidebar.collapsed";

/** The part of a MediaQueryList the sidebar watches. */
export interface NarrowQuery {
  readonly matches: boolean;
  addEventListener(type: "change", listener: () => void): void;
  removeEventListener(type: "change", listener: () => void): void;
}

export interface SidebarState {
  collapsed: Store<boolean>;
  toggle(): void;
}

export function createSidebarState(narrow: NarrowQuery | null): SidebarState {
  // Cleared local data takes the stored choice with it, so a later toggle
  // does not write the old one back.
  const storedCollapsed = createLocalStore(readStored(SIDEBAR_KEY, false) === true, () => false);
  const isNarrow = () => narrow?.matches === true;
  let wasNarrow = isNarrow();
  let openWhileNarrow = false;

  /** Brings the state up to date: every change of width closes a sidebar opened while narrow. */
  function apply() {
    if (isNarrow() !== wasNarrow) {
      wasNarrow = !wasNarrow;
      openWhileNarrow = false;
    }
    const value = wasNarrow ? !openWhileNarrow : storedCollapsed.get();
    if (value) document.documentElement.setAttribute("data-sidebar", "collapsed");
    else document.documentElement.removeAttribute("data-sidebar");
    collapsed.set(value);
  }

  const collapsed = createStore(false, () => {
    apply();
    narrow?.addEventListener("change", apply);
    const stopStored = storedCollapsed.subscribe(apply);
    return () => {
      narrow?.removeEventListener("change", apply);
      stopStored();
    };
  });
  apply();

  return {
    collapsed,
    toggle() {
      if (isNarrow()) {
        openWhileNarrow = !openWhileNarrow;
      } else {
        const next = !storedCollapsed.get();
        storedCollapsed.set(next);
        writeStored(SIDEBAR_KEY, next);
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
