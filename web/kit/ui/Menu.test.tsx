import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { Menu, MenuCheckItem, MenuContent, MenuItem, MenuLabel, MenuSeparator, MenuTrigger } from "./Menu";

function ActionsMenu({ onSelect, modal }: { onSelect: (name: string) => void; modal?: boolean }) {
  return (
    <>
      <Menu modal={modal}>
        <MenuTrigger aria-label="Actions" className="data-[state=open]:bg-surface-2">
          Actions
        </MenuTrigger>
        <MenuContent align="end">
          <MenuLabel>Video</MenuLabel>
          <MenuItem onSelect={() => onSelect("save")}>Save</MenuItem>
          <MenuItem disabled onSelect={() => onSelect("never")}>
            Unavailable
          </MenuItem>
          <MenuSeparator />
          <MenuItem onSelect={() => onSelect("share")}>Share</MenuItem>
        </MenuContent>
      </Menu>
      <button type="button">Outside</button>
    </>
  );
}

function LanguagesMenu() {
  const [chosen, setChosen] = useState(["uk"]);
  const toggle = (language: string) =>
    setChosen((current) => (current.includes(language) ? current.filter((l) => l !== language) : [...current, language]));
  return (
    <Menu modal={false}>
      <MenuTrigger aria-label="Languages">Languages</MenuTrigger>
      <MenuContent>
        {["uk", "ru", "en"].map((language) => (
          <MenuCheckItem
            key={language}
            checked={chosen.includes(language)}
            disabled={chosen.length === 1 && chosen.includes(language)}
            onCheckedChange={() => toggle(language)}
            onSelect={(event) => event.preventDefault()}
          >
            {language}
          </MenuCheckItem>
        ))}
      </MenuContent>
    </Menu>
  );
}

const trigger = (name: string) => screen.getByRole("button", { name });

describe("Menu", () => {
  it("opens from the keyboard, moves with the arrows, chooses with Enter and gives focus back", async () => {
    const select = vi.fn();
    render(<ActionsMenu onSelect={select} />);
    const button = trigger("Actions");
    expect(button.getAttribute("aria-haspopup")).toBe("menu");
    expect(button.getAttribute("data-state")).toBe("closed");

    button.focus();
    await userEvent.keyboard("{Enter}");
    expect(screen.getByRole("menu")).toBeTruthy();
    expect(button.getAttribute("aria-expanded")).toBe("true");
    expect(button.getAttribute("data-state")).toBe("open");

    // Disabled items are skipped: Save, then Share.
    await userEvent.keyboard("{ArrowDown}");
    expect(document.activeElement?.textContent).toBe("Share");
    await userEvent.keyboard("{Enter}");
    expect(select).toHaveBeenCalledWith("share");
    expect(screen.queryByRole("menu")).toBeNull();
    expect(document.activeElement).toBe(button);
  });

  it("opens with the down arrow and closes with Escape", async () => {
    render(<ActionsMenu onSelect={() => undefined} />);
    const button = trigger("Actions");
    button.focus();
    await userEvent.keyboard("{ArrowDown}");
    expect(screen.getByRole("menu")).toBeTruthy();
    expect(screen.getAllByRole("menuitem").map((item) => item.textContent)).toEqual(["Save", "Unavailable", "Share"]);
    expect(screen.getByRole("menuitem", { name: "Unavailable" }).getAttribute("aria-disabled")).toBe("true");
    expect(screen.getByRole("separator")).toBeTruthy();
    await userEvent.keyboard("{Escape}");
    expect(screen.queryByRole("menu")).toBeNull();
    expect(document.activeElement).toBe(button);
  });

  it.each([
    [undefined, true],
    [false, false],
  ])("with modal %s hides the rest of the page from assistive technology: %s", async (modal, hidden) => {
    render(<ActionsMenu onSelect={() => undefined} modal={modal} />);
    await userEvent.click(trigger("Actions"));
    expect(screen.getByRole("menu")).toBeTruthy();
    const outside = screen.getByText("Outside").closest("[aria-hidden]");
    expect(outside !== null).toBe(hidden);
  });

  it("keeps a check menu open while its entries are toggled", async () => {
    render(<LanguagesMenu />);
    await userEvent.click(trigger("Languages"));
    const item = (name: string) => screen.getByRole("menuitemcheckbox", { name });
    expect(item("uk").getAttribute("aria-checked")).toBe("true");
    expect(item("uk").getAttribute("aria-disabled")).toBe("true");
    await userEvent.click(item("ru"));
    await userEvent.click(item("en"));
    expect(screen.getByRole("menu")).toBeTruthy();
    expect(["uk", "ru", "en"].map((name) => item(name).getAttribute("aria-checked"))).toEqual(["true", "true", "true"]);
    await userEvent.click(item("uk"));
    expect(item("uk").getAttribute("aria-checked")).toBe("false");
  });

  it.each([true, false])("drops its trigger's tooltip while open, and takes it back when closed (modal %s)", async (modal) => {
    const onOpenChange = vi.fn();
    render(
      <Menu modal={modal} onOpenChange={onOpenChange}>
        <MenuTrigger aria-label="More" title="More actions">
          …
        </MenuTrigger>
        <MenuContent>
          <MenuItem>Save</MenuItem>
        </MenuContent>
      </Menu>,
    );
    // A modal menu hides the rest of the page, its trigger too, from assistive technology.
    const more = screen.getByRole("button", { name: "More" });
    expect(more.getAttribute("title")).toBe("More actions");
    await userEvent.click(more);
    expect(screen.getByRole("menu")).toBeTruthy();
    expect(more.hasAttribute("title")).toBe(false);
    await userEvent.keyboard("{Escape}");
    expect(screen.queryByRole("menu")).toBeNull();
    expect(more.getAttribute("title")).toBe("More actions");
    expect(onOpenChange.mock.calls).toEqual([[true], [false]]);
  });
});
