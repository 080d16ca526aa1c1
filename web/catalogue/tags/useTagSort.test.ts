import { act, renderHook } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { STORAGE_CLEARED_EVENT } from "../../kit/storage";
import { TAG_SORT_KEYS, useTagSort } from "./useTagSort";

describe("useTagSort", () => {
  it.each([
    ["nothing stored", null, "name"],
    ["videos", '"videos"', "videos"],
    ["name", '"name"', "name"],
    ["another text", '"size"', "name"],
    ["not JSON", "videos", "name"],
  ])("reads %s as %s", (_name, stored, want) => {
    if (stored !== null) localStorage.setItem("vm.people.sort", stored);
    expect(renderHook(() => useTagSort(TAG_SORT_KEYS.people)).result.current[0]).toBe(want);
  });

  it("stores every change under its own key", () => {
    const hook = renderHook(() => useTagSort(TAG_SORT_KEYS.topics));
    act(() => hook.result.current[1]("videos"));
    expect(hook.result.current[0]).toBe("videos");
    expect([localStorage.getItem("vm.topics.sort"), localStorage.getItem("vm.people.sort")]).toEqual(['"videos"', null]);
  });

  it("goes back to A–Z when local data is cleared, without storing it again", () => {
    localStorage.setItem("vm.people.sort", '"videos"');
    const hook = renderHook(() => useTagSort(TAG_SORT_KEYS.people));
    localStorage.clear();
    act(() => void window.dispatchEvent(new Event(STORAGE_CLEARED_EVENT)));
    expect(hook.result.current[0]).toBe("name");
    expect(localStorage.getItem("vm.people.sort")).toBeNull();
  });
});
