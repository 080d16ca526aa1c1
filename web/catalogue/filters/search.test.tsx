import { act, render, renderHook, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { withI18n } from "../../testing/i18n";
import { InlineSearchBox } from "./InlineSearchBox";
import { searchQueryOf, useSearchAsYouType } from "./useSearchAsYouType";

describe("searchQueryOf", () => {
  it.each([
    ["", {}],
    ["a", {}],
    ["ab", { search: "ab", sort: "relevance" }],
    ["я", {}],
    ["віра", { search: "віра", sort: "relevance" }],
  ])("%j", (settled, want) => {
    expect(searchQueryOf(settled)).toEqual(want);
  });
});

describe("useSearchAsYouType", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("settles the trimmed text 300 ms after the last keystroke", () => {
    const { result } = renderHook(() => useSearchAsYouType());
    act(() => result.current.setText("a"));
    act(() => vi.advanceTimersByTime(300));
    expect(result.current.active).toBe(false);
    act(() => result.current.setText("  ab "));
    act(() => vi.advanceTimersByTime(299));
    expect(result.current.query).toEqual({});
    // A keystroke within the wait postpones the search.
    act(() => result.current.setText("  abc "));
    act(() => vi.advanceTimersByTime(299));
    expect(result.current.active).toBe(false);
    act(() => vi.advanceTimersByTime(1));
    expect(result.current).toMatchObject({ text: "  abc ", active: true, query: { search: "abc", sort: "relevance" } });
    // Clearing the box ends the search 300 ms later.
    act(() => result.current.setText(""));
    expect(result.current.active).toBe(true);
    act(() => vi.advanceTimersByTime(300));
    expect(result.current).toMatchObject({ active: false, query: {} });
  });

  it("cancels its timer when the page goes", () => {
    const { result, unmount } = renderHook(() => useSearchAsYouType());
    act(() => result.current.setText("abc"));
    unmount();
    expect(vi.getTimerCount()).toBe(0);
  });
});

describe("InlineSearchBox", () => {
  function Box({ initial = "" }: { initial?: string }) {
    const [value, setValue] = useState(initial);
    return <InlineSearchBox value={value} onChange={setValue} placeholder="Search this category" />;
  }
  const { wrapper } = withI18n();

  it("labels the box with its placeholder and clears with its button", async () => {
    render(<Box initial="hope" />, { wrapper });
    const box = screen.getByRole("textbox", { name: "Search this category" });
    expect(box.getAttribute("spellcheck")).toBe("false");
    await userEvent.click(screen.getByRole("button", { name: "Очистити" }));
    expect((box as HTMLInputElement).value).toBe("");
    expect(screen.queryByRole("button")).toBeNull();
  });

  it("keeps an Escape that cleared it from the page and the layout; passes it on when empty", async () => {
    const layout = vi.fn();
    window.addEventListener("keydown", layout);
    const page = vi.fn();
    render(
      <div onKeyDown={page}>
        <Box initial="hope" />
      </div>,
      { wrapper },
    );
    const box = screen.getByRole("textbox");
    await userEvent.type(box, "{Escape}");
    expect((box as HTMLInputElement).value).toBe("");
    expect(page).not.toHaveBeenCalled();
    expect(layout).not.toHaveBeenCalled();
    await userEvent.type(box, "{Escape}");
    expect(page).toHaveBeenCalledTimes(1);
    expect(layout).toHaveBeenCalledTimes(1);
    window.removeEventListener("keydown", layout);
  });
});
