import { act, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useRef, useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { Dialog } from "./Dialog";
import { wrapFocus } from "./focusTrap";

describe("wrapFocus", () => {
  const [first, middle, last] = ["first", "middle", "last"];
  const all = [first, middle, last];
  it.each<[string, string[], string | null, boolean, string | null]>([
    ["Tab on the last goes round to the first", all, last, false, first],
    ["Shift+Tab on the first goes round to the last", all, first, true, last],
    ["Tab in the middle is the browser's", all, middle, false, null],
    ["Shift+Tab in the middle is the browser's", all, middle, true, null],
    ["from outside, Tab comes in at the first", all, null, false, first],
    ["from outside, Shift+Tab comes in at the last", all, "elsewhere", true, last],
    ["one control keeps the focus both ways", [first], first, true, first],
    ["nothing to focus: nothing to do", [], null, false, null],
  ])("%s", (_name, focusables, active, backwards, want) => {
    expect(wrapFocus(focusables, active, backwards)).toBe(want);
  });
});

function Harness({ onClose = () => undefined }: { onClose?(): void }) {
  const [open, setOpen] = useState(false);
  const initial = useRef<HTMLInputElement>(null);
  return (
    <>
      <div data-testid="page">
        <button type="button" onClick={() => setOpen(true)}>
          Open
        </button>
        <a href="#/elsewhere">Behind</a>
      </div>
      <div data-testid="already-inert" inert />
      {open && (
        <Dialog
          labelledBy="title"
          initialFocus={initial}
          onClose={() => {
            onClose();
            setOpen(false);
          }}
        >
          <h2 id="title">Title</h2>
          <button type="button">First</button>
          <input ref={initial} aria-label="Field" />
          <button type="button" disabled>
            Disabled
          </button>
          <button type="button">Last</button>
        </Dialog>
      )}
    </>
  );
}

afterEach(() => vi.restoreAllMocks());

describe("Dialog", () => {
  it("is a modal dialog named by its title, focused where asked, with the page behind inert; closing gives all back", async () => {
    render(<Harness />);
    const opener = screen.getByRole("button", { name: "Open" });
    await userEvent.click(opener);
    const dialog = screen.getByRole("dialog", { name: "Title" });
    expect(dialog.getAttribute("aria-modal")).toBe("true");
    expect(document.activeElement).toBe(screen.getByRole("textbox", { name: "Field" }));
    expect(screen.getByTestId("page").closest("[inert]")).not.toBeNull();
    expect(dialog.closest("[inert]")).toBeNull();

    fireEvent.keyDown(window, { key: "Escape" });
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(screen.getByTestId("page").closest("[inert]")).toBeNull();
    expect(screen.getByTestId("already-inert").hasAttribute("inert")).toBe(true);
    expect(document.activeElement).toBe(opener);
  });

  it("keeps Tab and Shift+Tab among its own controls", async () => {
    render(<Harness />);
    await userEvent.click(screen.getByRole("button", { name: "Open" }));
    await userEvent.tab();
    expect(document.activeElement).toBe(screen.getByRole("button", { name: "Last" }));
    await userEvent.tab();
    expect(document.activeElement).toBe(screen.getByRole("button", { name: "First" }));
    await userEvent.tab({ shift: true });
    expect(document.activeElement).toBe(screen.getByRole("button", { name: "Last" }));
  });

  it("closes on a press on the backdrop, not on one inside", async () => {
    const onClose = vi.fn();
    render(<Harness onClose={onClose} />);
    await userEvent.click(screen.getByRole("button", { name: "Open" }));
    fireEvent.mouseDown(screen.getByRole("button", { name: "First" }));
    expect(onClose).not.toHaveBeenCalled();
    act(() => {
      fireEvent.mouseDown(screen.getByRole("dialog").parentElement!);
    });
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});
