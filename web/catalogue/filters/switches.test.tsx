import { act, renderHook } from "@testing-library/react";
import { Folder, Hash, Church, EighthNotes, Moon } from "lucide-react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { categoryIcon, topicIcon } from "./icons";
import { withoutWatched } from "./hideWatched";
import { useShowUpcoming } from "./showUpcoming";

afterEach(() => vi.restoreAllMocks());

describe("withoutWatched", () => {
  const videos = [{ id: "a" }, { id: "b" }, { id: "c" }];
  it("drops the videos in the history and keeps the order of the rest", () => {
    expect(withoutWatched(videos, [{ id: "b", at: 1 }, { id: "x", at: 2 }])).toEqual([{ id: "a" }, { id: "c" }]);
  });
  it("leaves the list alone with an empty history", () => {
    expect(withoutWatched(videos, [])).toBe(videos);
  });
});

describe("useShowUpcoming", () => {
  it.each([
    ["nothing stored", null, true],
    ["0 stored", "0", false],
    ["1 stored", "1", true],
    ["anything else stored", "off", true],
  ])("reads %s as %s", (_name, stored, want) => {
    if (stored !== null) localStorage.setItem("vm.feed.showUpcoming", stored);
    const { result } = renderHook(() => useShowUpcoming("feed.showUpcoming"));
    expect(result.current[0]).toBe(want);
  });

  it("is on without reading storage when forced, and stores plain 1 or 0 when set", () => {
    localStorage.setItem("vm.new.showUpcoming", "0");
    const read = vi.spyOn(Storage.prototype, "getItem");
    const { result } = renderHook(() => useShowUpcoming("new.showUpcoming", true));
    expect(result.current[0]).toBe(true);
    expect(read).not.toHaveBeenCalled();
    expect(localStorage.getItem("vm.new.showUpcoming")).toBe("0");
    act(() => result.current[1](false));
    expect(result.current[0]).toBe(false);
    expect(localStorage.getItem("vm.new.showUpcoming")).toBe("0");
    act(() => result.current[1](true));
    expect(localStorage.getItem("vm.new.showUpcoming")).toBe("1");
  });

  it("reads once at mount: a later change by another page shows on the next visit", () => {
    const { result } = renderHook(() => useShowUpcoming("feed.showUpcoming"));
    const other = renderHook(() => useShowUpcoming("feed.showUpcoming"));
    act(() => other.result.current[1](false));
    expect(result.current[0]).toBe(true);
    expect(renderHook(() => useShowUpcoming("feed.showUpcoming")).result.current[0]).toBe(false);
    expect(renderHook(() => useShowUpcoming("new.showUpcoming")).result.current[0]).toBe(true);
  });

  it("starts on and still switches when storage throws", () => {
    for (const method of ["getItem", "setItem"] as const) {
      vi.spyOn(Storage.prototype, method).mockImplementation(() => {
        throw new DOMException("denied", "SecurityError");
      });
    }
    const { result } = renderHook(() => useShowUpcoming("feed.showUpcoming"));
    expect(result.current[0]).toBe(true);
    act(() => result.current[1](false));
    expect(result.current[0]).toBe(false);
  });
});

describe("icons", () => {
  it.each([
    ["sermons", Church],
    ["muzyka", EighthNotes],
    ["kids", Folder],
    ["constructor", Folder],
  ])("category %s", (slug, icon) => {
    expect(categoryIcon(slug)).toBe(icon);
  });
  it.each([
    ["islam", Moon],
    ["unknown-topic", Hash],
    ["__proto__", Hash],
  ])("topic %s", (slug, icon) => {
    expect(topicIcon(slug)).toBe(icon);
  });
});
