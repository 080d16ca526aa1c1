// The undo toast with the real providers, the real layout and its shortcut
// listener. Library changes come from a small control beside the routes.
import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { MemoryRouter } from "react-router";
import { LibraryProvider, useLibrary } from "../../library";
import { withI18n } from "../../testing/i18n";
import { LEGAL_VERSION } from "../legal/consent";
import { AppRoutes } from "../routes";
import { SettingsProvider } from "../../kit/SettingsProvider";
import { UNDO_TOAST_MS, undoKeyHint } from "./UndoToast";

function LibraryControls() {
  const { state, toggleSaved, toggleWatchLater } = useLibrary();
  return (
    <div>
      <button onClick={() => toggleSaved("a")}>toggle saved a</button>
      <button onClick={() => toggleWatchLater("b")}>toggle later b</button>
      <span data-testid="saved">{state.saved.map((entry) => entry.id).join(",")}</span>
      <span data-testid="later">{state.watchLater.map((entry) => entry.id).join(",")}</span>
    </div>
  );
}

function renderShell() {
  const { wrapper: I18n } = withI18n();
  render(
    <I18n>
      <SettingsProvider>
        <LibraryProvider>
          <LibraryControls />
          <MemoryRouter>
            <AppRoutes />
          </MemoryRouter>
        </LibraryProvider>
      </SettingsProvider>
    </I18n>,
  );
}

const click = (name: string) => fireEvent.click(screen.getByRole("button", { name }));
const elapse = (ms: number) => act(() => vi.advanceTimersByTime(ms));
const toastText = () => screen.getByRole("status").textContent;
/** Ctrl+Z on the target; true when the layout took it (prevented the default). */
const ctrlZ = (target: Element = document.body) => !fireEvent.keyDown(target, { key: "z", ctrlKey: true });
const saved = () => screen.getByTestId("saved").textContent;

describe("UndoToast", () => {
  beforeEach(() => {
    vi.useFakeTimers();
    localStorage.setItem("vm.consent.v1", JSON.stringify({ version: LEGAL_VERSION, acceptedAt: 1 }));
    localStorage.setItem(
      "vm.library.v1",
      JSON.stringify({ saved: [{ id: "a", at: 100 }], watchLater: [{ id: "b", at: 100 }] }),
    );
    renderShell();
  });

  afterEach(() => {
    vi.useRealTimers();
  });

  it("shows a removal for 8000 ms, and Ctrl+Z still undoes it afterwards", () => {
    expect(toastText()).toBe("");
    click("toggle saved a");
    expect(saved()).toBe("");
    expect(toastText()).toContain("Removed from saved");
    elapse(UNDO_TOAST_MS - 1);
    expect(toastText()).toContain("Removed from saved");
    elapse(1);
    expect(toastText()).toBe("");

    expect(ctrlZ()).toBe(true);
    expect(saved()).toBe("a");
    expect(toastText()).toBe("");
    // Nothing left to undo: the key is left to the browser.
    expect(ctrlZ()).toBe(false);
  });

  it("undoes with its button", () => {
    click("toggle saved a");
    click("Undo");
    expect(saved()).toBe("a");
    expect(toastText()).toBe("");
  });

  it("forgets the removal when closed", () => {
    click("toggle saved a");
    click("Close");
    expect(toastText()).toBe("");
    expect(ctrlZ()).toBe(false);
    expect(saved()).toBe("");
  });

  it("shows the second of two removals for 8000 ms after it", () => {
    click("toggle saved a");
    elapse(5000);
    click("toggle later b");
    expect(toastText()).toContain("Removed from “Watch later”");
    elapse(UNDO_TOAST_MS - 1000);
    expect(toastText()).toContain("Removed from “Watch later”");
    elapse(1000);
    expect(toastText()).toBe("");
    // Only the latest removal comes back.
    expect(ctrlZ()).toBe(true);
    expect(screen.getByTestId("later").textContent).toBe("b");
    expect(saved()).toBe("");
  });

  it("is neither shown nor hidden by an addition", () => {
    click("toggle saved a");
    elapse(3000);
    click("toggle saved a");
    expect(saved()).toBe("a");
    expect(toastText()).toContain("Removed from saved");
    elapse(UNDO_TOAST_MS - 3000);
    expect(toastText()).toBe("");
    click("toggle later b");
    expect(toastText()).toContain("Removed from “Watch later”");
  });

  it("shows again for a new removal after an earlier one was hidden", () => {
    click("toggle saved a");
    elapse(UNDO_TOAST_MS);
    click("toggle later b");
    expect(toastText()).toContain("Removed from “Watch later”");
  });

  it("leaves Ctrl+Z in a text field to the field", () => {
    click("toggle saved a");
    const field = screen.getByRole("textbox", { name: "Search videos and channels" });
    expect(ctrlZ(field)).toBe(false);
    expect(saved()).toBe("");
    expect(!fireEvent.keyDown(document.body, { key: "z", metaKey: true, shiftKey: true })).toBe(false);
    expect(saved()).toBe("");
  });
});

describe("undoKeyHint", () => {
  it.each([
    ["MacIntel", "", "⌘Z"],
    ["", "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7)", "⌘Z"],
    ["Linux x86_64", "Mozilla/5.0 (Macintosh)", "Ctrl+Z"],
    ["Win32", "", "Ctrl+Z"],
    ["", "", "Ctrl+Z"],
  ])("platform %j, user agent %j: %s", (platform, userAgent, hint) => {
    expect(undoKeyHint(platform, userAgent)).toBe(hint);
  });
});
