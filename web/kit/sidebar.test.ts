import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installMatchMedia } from "../testing/matchMedia";
import { createSidebarState, NARROW_QUERY } from "./sidebar";
import { clearStored } from "./storage";

const root = document.documentElement;
const collapsedOnRoot = () => root.getAttribute("data-sidebar") === "collapsed";
const storedFlag = () => localStorage.getItem("vm.sidebar.collapsed");

let unsubscribe = () => {};

/** A sidebar state in a window of that width, with a subscriber as the layout has. */
function start(narrow: boolean) {
  const media = installMatchMedia({ [NARROW_QUERY]: narrow });
  const state = createSidebarState(matchMedia(NARROW_QUERY));
  unsubscribe = state.collapsed.subscribe(() => {});
  return { media, state, collapsed: () => state.collapsed.get() };
}

beforeEach(() => root.removeAttribute("data-sidebar"));
afterEach(() => {
  unsubscribe();
  vi.unstubAllGlobals();
});

describe("sidebar state", () => {
  it("starts collapsed in a narrow window, opens without storing, and follows the stored flag when widened", () => {
    const { media, state, collapsed } = start(true);
    expect(collapsed()).toBe(true);
    expect(collapsedOnRoot()).toBe(true);

    state.toggle();
    expect(collapsed()).toBe(false);
    expect(collapsedOnRoot()).toBe(false);
    expect(storedFlag()).toBeNull();

    media.set(NARROW_QUERY, false);
    expect(collapsed()).toBe(false);

    media.set(NARROW_QUERY, true);
    expect(collapsed()).toBe(true);
  });

  it("drops the stored choice when all local data is cleared, and stores only the next one", () => {
    localStorage.setItem("vm.sidebar.collapsed", "true");
    const { state, collapsed } = start(false);
    expect(collapsed()).toBe(true);
    clearStored();
    expect(collapsed()).toBe(false);
    expect(collapsedOnRoot()).toBe(false);
    expect(storedFlag()).toBeNull();
    state.toggle();
    expect(storedFlag()).toBe("true");
  });

  it("ignores a stored open choice in a narrow window", () => {
    localStorage.setItem("vm.sidebar.collapsed", "false");
    expect(start(true).collapsed()).toBe(true);
  });

  it("stores the choice made in a wide window", () => {
    const { media, state, collapsed } = start(false);
    expect(collapsed()).toBe(false);
    state.toggle();
    expect(collapsed()).toBe(true);
    expect(storedFlag()).toBe("true");
    media.set(NARROW_QUERY, true);
    state.toggle();
    media.set(NARROW_QUERY, false);
    expect(collapsed()).toBe(true);
    state.toggle();
    expect(storedFlag()).toBe("false");
  });

  it.each([
    ["true", true],
    ["false", false],
    ['"true"', false],
    ["1", false],
    ["{oops", false],
  ])("a wide window with %s stored is collapsed: %s", (stored, want) => {
    localStorage.setItem("vm.sidebar.collapsed", stored);
    expect(start(false).collapsed()).toBe(want);
  });

  it("marks the root when created, watches the width only while subscribed, and catches up on the next subscriber", () => {
    localStorage.setItem("vm.sidebar.collapsed", "true");
    const media = installMatchMedia({ [NARROW_QUERY]: true });
    const state = createSidebarState(matchMedia(NARROW_QUERY));
    expect(collapsedOnRoot()).toBe(true);
    expect(media.listenerCount(NARROW_QUERY)).toBe(0);

    const first = state.collapsed.subscribe(() => {});
    const second = state.collapsed.subscribe(() => {});
    expect(media.listenerCount(NARROW_QUERY)).toBe(1);
    state.toggle();
    expect(collapsedOnRoot()).toBe(false);
    first();
    expect(media.listenerCount(NARROW_QUERY)).toBe(1);
    second();
    expect(media.listenerCount(NARROW_QUERY)).toBe(0);

    // Widened while no one shows the sidebar: the stored choice holds once someone does.
    media.set(NARROW_QUERY, false);
    expect(collapsedOnRoot()).toBe(false);
    unsubscribe = state.collapsed.subscribe(() => {});
    expect([state.collapsed.get(), collapsedOnRoot()]).toEqual([true, true]);
    // The width changed, so the sidebar opened while narrow is closed when narrow again.
    media.set(NARROW_QUERY, true);
    expect([state.collapsed.get(), collapsedOnRoot()]).toEqual([true, true]);
  });

  it("works as a wide window without matchMedia", () => {
    localStorage.setItem("vm.sidebar.collapsed", "true");
    expect(createSidebarState(null).collapsed.get()).toBe(true);
  });
});

describe("useSidebarCollapsed", () => {
  it("re-renders every user on a toggle", async () => {
    vi.resetModules();
    installMatchMedia({ [NARROW_QUERY]: false });
    const { useSidebarCollapsed, toggleSidebar } = await import("./sidebar");
    const first = renderHook(() => useSidebarCollapsed());
    const second = renderHook(() => useSidebarCollapsed());
    expect(first.result.current[0]).toBe(false);
    act(() => toggleSidebar());
    expect(first.result.current[0]).toBe(true);
    expect(second.result.current[0]).toBe(true);
    act(() => second.result.current[1]());
    expect(first.result.current[0]).toBe(false);
  });
});
