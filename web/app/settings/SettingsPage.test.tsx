// The settings page under the real providers (demo catalogue): the rules of
// its rows that need no browser download or file dialog.
import { fireEvent, screen, waitFor } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { BACKUP_KIND } from "../../library";
import { renderWithProviders } from "../../testing/providers";
import { SettingsPage } from "./SettingsPage";

const stored = (key: string) => JSON.parse(localStorage.getItem(key) ?? "null") as unknown;
const button = (name: string) => screen.getByRole("button", { name });
const checkbox = (name: string) => screen.getByRole("checkbox", { name });
const entry = (id: string) => ({ id, at: 1 });

function chooseFile(text: string) {
  const input = document.querySelector<HTMLInputElement>('input[type="file"]')!;
  Object.defineProperty(input, "files", { configurable: true, value: [new File([text], "backup.json", { type: "application/json" })] });
  fireEvent.change(input);
  return input;
}

describe("SettingsPage", () => {
  it("toggles video languages in the fixed order and never unchecks the last one", () => {
    renderWithProviders(<SettingsPage />, { settings: { uiLanguage: "en", contentLanguages: ["uk"] } });
    expect(checkbox("Ukrainian").hasAttribute("disabled")).toBe(true);
    expect(checkbox("Ukrainian").getAttribute("aria-checked")).toBe("true");

    fireEvent.click(checkbox("English"));
    fireEvent.click(checkbox("Russian"));
    expect(stored("vm.settings.v1")).toMatchObject({ contentLanguages: ["uk", "ru", "en"] });
    fireEvent.click(checkbox("Ukrainian"));
    fireEvent.click(checkbox("Russian"));
    expect(stored("vm.settings.v1")).toMatchObject({ contentLanguages: ["en"] });
    expect(checkbox("English").hasAttribute("disabled")).toBe(true);
    fireEvent.click(checkbox("English"));
    expect(stored("vm.settings.v1")).toMatchObject({ contentLanguages: ["en"] });
  });

  it.each([
    ["an empty library", {}, { export: false, history: false }],
    ["saved positions alone", { progress: [{ id: "a", time: 30, duration: 600, at: 1 }] }, { export: false, history: true }],
    ["one saved video", { saved: [entry("a")] }, { export: true, history: false }],
    ["history alone", { history: [entry("a")] }, { export: true, history: true }],
  ])("with %s: export and history clearing enabled by the entries that count", (_, library, enabled) => {
    renderWithProviders(<SettingsPage />, { library });
    expect(button("Save to file").hasAttribute("disabled")).toBe(!enabled.export);
    expect(button("Clear history").hasAttribute("disabled")).toBe(!enabled.history);
  });

  describe("clearing local data", () => {
    const setup = () => {
      localStorage.setItem("vm.follows.v1", JSON.stringify([{ kind: "person", slug: "a", title: "A" }]));
      localStorage.setItem("other.key", "kept");
      renderWithProviders(<SettingsPage />, { settings: { uiLanguage: "en", theme: "dark" }, library: { saved: [entry("a")] } });
    };

    it("clears on a second click: every vm. key goes, the library is empty, the hint says so", () => {
      setup();
      fireEvent.click(button("Clear local data"));
      expect(button("Click again to confirm")).toBeTruthy();
      expect(localStorage.getItem("vm.follows.v1")).not.toBeNull();
      fireEvent.click(button("Click again to confirm"));

      expect(screen.getByText("Local data cleared")).toBeTruthy();
      expect(button("Clear local data")).toBeTruthy();
      expect(stored("vm.library.v1")).toMatchObject({ saved: [], history: [] });
      const left = Object.keys(localStorage).filter((key) => key !== "vm.library.v1");
      expect(left).toEqual(["other.key"]);
      expect(button("Save to file").hasAttribute("disabled")).toBe(true);

      // Arming again forgets the "cleared" hint.
      fireEvent.click(button("Clear local data"));
      expect(screen.queryByText("Local data cleared")).toBeNull();
    });

    it("disarms when the button loses focus, so two clicks with a click elsewhere between clear nothing", () => {
      setup();
      fireEvent.click(button("Clear local data"));
      fireEvent.blur(button("Click again to confirm"));
      fireEvent.click(button("Clear local data"));
      expect(button("Click again to confirm")).toBeTruthy();
      expect(stored("vm.library.v1")).toMatchObject({ saved: [entry("a")] });
      expect(stored("vm.settings.v1")).toMatchObject({ theme: "dark" });
      expect(screen.queryByText("Local data cleared")).toBeNull();
    });
  });

  it("adds a backup file, reports 0 the second time, and refuses a file of another kind", async () => {
    renderWithProviders(<SettingsPage />, { library: { saved: [entry("a")] } });
    const backup = JSON.stringify({ kind: BACKUP_KIND, version: 1, exportedAt: "x", library: { saved: [entry("b")], history: [entry("c")] } });

    const input = chooseFile(backup);
    expect(input.value).toBe("");
    await screen.findByText("New entries added: 2.");
    chooseFile(backup);
    await screen.findByText("New entries added: 0.");

    chooseFile(JSON.stringify({ kind: "another-app", library: { saved: [entry("d")] } }));
    await screen.findByText("This is not an Orvello library file.");
    await waitFor(() => expect((stored("vm.library.v1") as { saved: unknown[] }).saved).toHaveLength(2));
  });
});
