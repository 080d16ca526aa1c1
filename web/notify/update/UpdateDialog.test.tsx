// The what's-new dialog's keys and focus, and what the settings row and the
// sidebar card show in each state of the update store.
import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { withI18n } from "../../testing/i18n";
import { SidebarUpdateCard } from "./SidebarUpdateCard";
import { UpdateDialogHost } from "./UpdateDialog";
import { UpdateSettingsRow } from "./UpdateSettingsRow";
import { setUpdateState, type UpdateState } from "./updateState";

function renderInEnglish(ui: React.ReactElement) {
  const { wrapper: I18n, i18n } = withI18n();
  void i18n.changeLanguage("en");
  return render(<I18n>{ui}</I18n>);
}

const NOTES = JSON.stringify({ en: ["Faster start", "New topics"], uk: ["Швидший старт"] });
const dialog = () => screen.queryByRole("dialog");

describe("UpdateDialog", () => {
  beforeEach(() => setUpdateState({ status: "idle", version: null, notes: null, reviewing: false }));

  function open() {
    renderInEnglish(
      <>
        <button>opener</button>
        <UpdateDialogHost />
      </>,
    );
    const opener = screen.getByRole("button", { name: "opener" });
    opener.focus();
    act(() => setUpdateState({ status: "available", version: "0.2.0", notes: NOTES, reviewing: true }));
    return opener;
  }

  it("is a modal labelled by its title, lists the notes and focuses Update and restart", () => {
    open();
    const shown = screen.getByRole("dialog", { name: "What's new" });
    expect(shown.getAttribute("aria-modal")).toBe("true");
    expect(screen.getByText("Version 0.2.0")).toBeTruthy();
    expect(screen.getAllByRole("listitem").map((item) => item.textContent)).toEqual(["Faster start", "New topics"]);
    expect(document.activeElement).toBe(screen.getByRole("button", { name: "Update and restart" }));
  });

  it.each<[string, () => void]>([
    ["Escape", () => fireEvent.keyDown(window, { key: "Escape" })],
    ["a press on the backdrop", () => fireEvent.mouseDown(dialog()!.parentElement!)],
    ["the close button", () => fireEvent.click(screen.getAllByRole("button", { name: "Later" })[0]!)],
    ["Later", () => fireEvent.click(screen.getAllByRole("button", { name: "Later" })[1]!)],
  ])("closes on %s and gives the focus back", (_, close) => {
    const opener = open();
    act(close);
    expect(dialog()).toBeNull();
    expect(document.activeElement).toBe(opener);
  });

  it("stays open on a press inside the box or another key", () => {
    open();
    fireEvent.mouseDown(dialog()!);
    fireEvent.mouseDown(screen.getByText("Faster start"));
    fireEvent.keyDown(window, { key: "Enter" });
    expect(dialog()).not.toBeNull();
  });

  it("shows only while the status is available", () => {
    open();
    act(() => setUpdateState({ status: "checking" }));
    expect(dialog()).toBeNull();
    act(() => setUpdateState({ status: "available" }));
    expect(dialog()).not.toBeNull();
  });
});

describe("what the row and the card show", () => {
  afterEach(() => setUpdateState({ status: "idle", version: null, notes: null, reviewing: false }));

  const cases: Array<[UpdateState["status"], { hint: string | null; button: string; disabled: boolean }, { card: string | null; button?: string }]> = [
    ["idle", { hint: null, button: "Check", disabled: false }, { card: null }],
    ["checking", { hint: null, button: "Checking…", disabled: true }, { card: null }],
    ["current", { hint: "The latest version is installed", button: "Check", disabled: false }, { card: null }],
    ["error", { hint: "Couldn't check for updates", button: "Check", disabled: false }, { card: null }],
    ["failed", { hint: "Couldn't install the update", button: "Check", disabled: false }, { card: "Couldn't install the update", button: "Try again" }],
    ["available", { hint: "Version 0.2.0 is available", button: "Update and restart", disabled: false }, { card: "Version 0.2.0 is available", button: "Update and restart" }],
    ["installing", { hint: "Version 0.2.0 is available", button: "Installing…", disabled: true }, { card: "Version 0.2.0 is available", button: "Installing…" }],
  ];
  it.each(cases)("%s", (status, row, card) => {
    setUpdateState({ status, version: status === "available" || status === "installing" || status === "failed" ? "0.2.0" : null });
    const { container: rowView } = renderInEnglish(<UpdateSettingsRow />);
    const rowButton = rowView.querySelector("button")!;
    expect(rowButton.textContent).toBe(row.button);
    expect(rowButton.disabled).toBe(row.disabled);
    expect(rowView.textContent).toBe(`Updates${row.hint ?? ""}${row.button}`);

    const { container: cardView } = renderInEnglish(<SidebarUpdateCard />);
    expect(cardView.textContent).toBe(card.card === null ? "" : `${card.card}${card.button}`);
  });
});
