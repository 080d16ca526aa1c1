import { act, render, renderHook, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { withI18n } from "../testing/i18n";
import { STORAGE_CLEARED_EVENT } from "../kit/storage";

// The follows list is read when its module loads, so each case loads it afresh.
async function load(stored?: unknown) {
  vi.resetModules();
  if (stored !== undefined) localStorage.setItem("vm.follows.v1", typeof stored === "string" ? stored : JSON.stringify(stored));
  const follows = await import("./follows");
  const { FollowButton } = await import("./FollowButton");
  return { ...follows, FollowButton };
}

const person = (n: number) => ({ kind: "person" as const, slug: `p${n}`, title: `Person ${n}` });
const storedList = () => JSON.parse(localStorage.getItem("vm.follows.v1")!) as unknown;

beforeEach(() => localStorage.clear());
afterEach(() => vi.restoreAllMocks());

describe("loading the follows", () => {
  it.each<[string, unknown, unknown[]]>([
    ["nothing stored", undefined, []],
    ["not a list", { kind: "person" }, []],
    ["not JSON", "[oops", []],
    [
      "entries of the wrong shape",
      [person(1), { kind: "channel", slug: "c", title: "C" }, { kind: "topic", slug: 1, title: "T" }, null, "x", { kind: "topic", slug: "t", title: "T", extra: 1 }],
      [person(1), { kind: "topic", slug: "t", title: "T" }],
    ],
    ["the same tag twice", [person(1), { ...person(1), title: "Again" }], [person(1)]],
    ["40 follows", Array.from({ length: 40 }, (_, i) => person(i)), Array.from({ length: 30 }, (_, i) => person(i))],
  ])("%s", async (_name, stored, want) => {
    const { useFollows } = await load(stored);
    expect(renderHook(() => useFollows()).result.current).toEqual(want);
  });
});

describe("toggleFollow", () => {
  it("follows at the end, unfollows by kind and slug, and writes the whole list", async () => {
    const { toggleFollow, useFollows } = await load([person(1)]);
    const { result } = renderHook(() => useFollows());
    act(() => toggleFollow({ kind: "topic", slug: "p1", title: "Topic" }));
    expect(result.current).toEqual([person(1), { kind: "topic", slug: "p1", title: "Topic" }]);
    act(() => toggleFollow({ ...person(1), title: "Renamed" }));
    expect(result.current).toEqual([{ kind: "topic", slug: "p1", title: "Topic" }]);
    expect(storedList()).toEqual(result.current);
  });

  it("keeps only the follow fields of a catalogue tag", async () => {
    const { toggleFollow, useFollows } = await load();
    const { result } = renderHook(() => useFollows());
    act(() => toggleFollow({ ...person(1), videos: 12, titles: { en: "X" } } as ReturnType<typeof person>));
    expect(result.current).toEqual([person(1)]);
  });

  it("refuses the 31st follow without writing, and always allows unfollowing", async () => {
    const thirty = Array.from({ length: 30 }, (_, i) => person(i));
    const { toggleFollow, useFollows } = await load(thirty);
    const { result } = renderHook(() => useFollows());
    const setItem = vi.spyOn(Storage.prototype, "setItem");
    act(() => toggleFollow(person(99)));
    expect(result.current).toEqual(thirty);
    expect(setItem).not.toHaveBeenCalled();
    act(() => toggleFollow(person(0)));
    expect(result.current).toHaveLength(29);
  });

  it("empties the list when all local data is cleared", async () => {
    const { toggleFollow, useFollows } = await load([person(1)]);
    const { result } = renderHook(() => useFollows());
    act(() => void window.dispatchEvent(new Event(STORAGE_CLEARED_EVENT)));
    expect(result.current).toEqual([]);
    act(() => toggleFollow(person(2)));
    expect(storedList()).toEqual([person(2)]);
  });
});

describe("FollowButton", () => {
  async function renderButton(stored: unknown, tag = person(1)) {
    const { FollowButton, useFollows } = await load(stored);
    const { i18n, wrapper: I18n } = withI18n();
    await i18n.changeLanguage("en");
    let follows: unknown[] = [];
    function Watch() {
      follows = useFollows();
      return null;
    }
    render(
      <I18n>
        <FollowButton tag={tag} />
        <Watch />
      </I18n>,
    );
    return { button: screen.getByRole("button"), follows: () => follows };
  }

  it("follows and unfollows on a click", async () => {
    const { button, follows } = await renderButton([]);
    expect(button.getAttribute("aria-pressed")).toBe("false");
    expect(button.textContent).toBe("Follow");
    expect(button.title).toBe("Notifications about new videos (turn them on in Settings)");
    await userEvent.click(button);
    expect(button.getAttribute("aria-pressed")).toBe("true");
    expect(button.textContent).toBe("Following");
    expect(follows()).toEqual([person(1)]);
    await userEvent.click(button);
    expect(follows()).toEqual([]);
  });

  it("is disabled with the reason while 30 others are followed", async () => {
    const { button } = await renderButton(Array.from({ length: 30 }, (_, i) => person(i + 100)));
    expect(button).toHaveProperty("disabled", true);
    expect(button.title).toBe("You can follow up to 30 speakers and topics");
    expect(button.parentElement!.title).toBe("You can follow up to 30 speakers and topics");
  });

  it("stays enabled for a followed tag in a full list", async () => {
    const { button } = await renderButton(Array.from({ length: 30 }, (_, i) => person(i)), person(5));
    expect(button).toHaveProperty("disabled", false);
    expect(button.getAttribute("aria-pressed")).toBe("true");
  });
});
