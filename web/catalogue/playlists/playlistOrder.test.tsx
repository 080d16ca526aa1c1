// The playlist order store is read when its module loads, so each case loads it afresh.
import { act, render, renderHook, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { STORAGE_CLEARED_EVENT } from "../../kit/storage";
import { withI18n } from "../../testing/i18n";
import type { Video } from "../records";

async function load(stored?: string) {
  vi.resetModules();
  if (stored !== undefined) localStorage.setItem("vm.playlistOrder", stored);
  const order = await import("./playlistOrder");
  const { PlaylistOrderToggle } = await import("./PlaylistOrderToggle");
  return { ...order, PlaylistOrderToggle };
}

const storedOrder = () => JSON.parse(localStorage.getItem("vm.playlistOrder") ?? "null") as unknown;
const video = (id: string, publishedAt: string) => ({ id, publishedAt }) as Video;

// The first import transforms the modules, which can take seconds on a busy
// machine; later loads reuse the transform.
beforeAll(() => load(), 60_000);
beforeEach(() => localStorage.clear());

describe("reading the stored order", () => {
  it.each<[string, string | undefined, string[]]>([
    ["nothing stored", undefined, []],
    ["not JSON", "{oops", []],
    ["a list", JSON.stringify(["pl-1"]), []],
    ["a text", JSON.stringify("newest"), []],
    ["null", "null", []],
    ["ids mapped to other values", JSON.stringify({ a: "newest", b: "oldest", c: true, d: 1, e: null, f: { newest: 1 } }), ["a"]],
    ["an id named like an object's own key", '{"__proto__":"newest","constructor":"newest"}', ["__proto__", "constructor"]],
  ])("%s", async (_name, stored, newest) => {
    const { usePlaylistNewestFirst } = await load(stored);
    for (const id of ["a", "b", "c", "d", "e", "f", "pl-1", "__proto__", "constructor", "toString"]) {
      expect(renderHook(() => usePlaylistNewestFirst(id)).result.current, id).toBe(newest.includes(id));
    }
  });
});

describe("changing the order", () => {
  it("stores the whole object after every change and tells every reader", async () => {
    const { setPlaylistNewestFirst, usePlaylistNewestFirst } = await load(JSON.stringify({ old: "newest", junk: 5 }));
    const reader = renderHook(() => usePlaylistNewestFirst("pl-1"));
    act(() => setPlaylistNewestFirst("pl-1", true));
    expect(reader.result.current).toBe(true);
    expect(storedOrder()).toEqual({ old: "newest", "pl-1": "newest" });
    act(() => setPlaylistNewestFirst("old", false));
    act(() => setPlaylistNewestFirst("pl-1", false));
    expect(reader.result.current).toBe(false);
    expect(storedOrder()).toEqual({});
  });

  it("keeps the choice in memory when storage refuses the write", async () => {
    const { setPlaylistNewestFirst, usePlaylistNewestFirst } = await load();
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new DOMException("full", "QuotaExceededError");
    });
    const reader = renderHook(() => usePlaylistNewestFirst("pl-1"));
    act(() => setPlaylistNewestFirst("pl-1", true));
    expect(reader.result.current).toBe(true);
    expect(localStorage.getItem("vm.playlistOrder")).toBeNull();
  });

  it("drops the choices when local data is cleared, so none is written back", async () => {
    const { setPlaylistNewestFirst, usePlaylistNewestFirst } = await load(JSON.stringify({ a: "newest" }));
    const reader = renderHook(() => usePlaylistNewestFirst("a"));
    localStorage.clear();
    act(() => void window.dispatchEvent(new Event(STORAGE_CLEARED_EVENT)));
    expect(reader.result.current).toBe(false);
    act(() => setPlaylistNewestFirst("b", true));
    expect(storedOrder()).toEqual({ b: "newest" });
  });

  it("reads no choice for an empty id", async () => {
    const { setPlaylistNewestFirst, usePlaylistNewestFirst } = await load();
    act(() => setPlaylistNewestFirst("", true));
    expect(renderHook(() => usePlaylistNewestFirst("")).result.current).toBe(false);
  });
});

describe("useOrderedPlaylistVideos", () => {
  const videos = [video("first", "2024-01-05T10:00:00Z"), video("second", "2024-03-01T00:00:00Z"), video("third", "2023-12-31T23:59:59Z")];

  it("gives the author's order, or newest first once chosen, and recomputes only on a change", async () => {
    const { setPlaylistNewestFirst, useOrderedPlaylistVideos } = await load();
    const hook = renderHook(({ list }) => useOrderedPlaylistVideos("pl-1", list), { initialProps: { list: videos } });
    expect(hook.result.current).toBe(videos);
    act(() => setPlaylistNewestFirst("pl-1", true));
    const sorted = hook.result.current;
    expect(sorted.map((entry) => entry.id)).toEqual(["second", "first", "third"]);
    expect(videos.map((entry) => entry.id)).toEqual(["first", "second", "third"]);
    act(() => setPlaylistNewestFirst("other", true));
    hook.rerender({ list: videos });
    expect(hook.result.current).toBe(sorted);
  });

  it("gives no videos for none", async () => {
    const { useOrderedPlaylistVideos } = await load(JSON.stringify({ "pl-1": "newest" }));
    expect(renderHook(() => useOrderedPlaylistVideos("pl-1", undefined)).result.current).toEqual([]);
    expect(renderHook(() => useOrderedPlaylistVideos("pl-1", [])).result.current).toEqual([]);
  });
});

describe("PlaylistOrderToggle", () => {
  it("marks the current order and sets the other on a click", async () => {
    const { PlaylistOrderToggle, usePlaylistNewestFirst } = await load();
    const { wrapper: I18n, i18n } = withI18n();
    await i18n.changeLanguage("en");
    render(
      <I18n>
        <PlaylistOrderToggle playlistId="pl-1" />
      </I18n>,
    );
    const group = screen.getByRole("group", { name: "Order" });
    const author = screen.getByRole("button", { name: "Author's order" });
    const newest = screen.getByRole("button", { name: "Newest first" });
    expect(group.contains(author) && group.contains(newest)).toBe(true);
    expect([author.getAttribute("aria-pressed"), newest.getAttribute("aria-pressed")]).toEqual(["true", "false"]);
    await userEvent.click(newest);
    expect([author.getAttribute("aria-pressed"), newest.getAttribute("aria-pressed")]).toEqual(["false", "true"]);
    expect(renderHook(() => usePlaylistNewestFirst("pl-1")).result.current).toBe(true);
    expect(storedOrder()).toEqual({ "pl-1": "newest" });
  });
});
