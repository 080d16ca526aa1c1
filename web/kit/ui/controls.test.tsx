import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { Heart } from "lucide-react";
import { useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { Button } from "./Button";
import { IconButton } from "./IconButton";
import { withI18n } from "../../testing/i18n";
import { SearchField } from "./SearchField";
import { SegmentedControl } from "./SegmentedControl";
import { SelectChip } from "./SelectChip";
import { SettingsRow, SettingsSection, SwitchRow } from "./Settings";
import { TabList } from "./TabList";
import { ToggleChip } from "./ToggleChip";

describe("Button", () => {
  it("is a secondary, medium button that never submits a form unless asked", async () => {
    const submit = vi.fn((event: SubmitEvent) => event.preventDefault());
    render(
      <form onSubmit={(event) => submit(event.nativeEvent as SubmitEvent)}>
        <Button>Plain</Button>
        <Button type="submit" variant="primary" size="lg" className="extra">
          Send
        </Button>
      </form>,
    );
    const plain = screen.getByRole("button", { name: "Plain" });
    expect(plain.getAttribute("type")).toBe("button");
    expect(plain.className).toContain("bg-surface-2");
    expect(plain.className).toContain("h-8");
    await userEvent.click(plain);
    expect(submit).not.toHaveBeenCalled();

    const send = screen.getByRole("button", { name: "Send" });
    expect(send.className).toContain("bg-accent");
    expect(send.className).toContain("h-10");
    expect(send.className.endsWith("extra")).toBe(true);
    await userEvent.click(send);
    expect(submit).toHaveBeenCalledTimes(1);
  });

  it("passes native props through and ignores clicks while disabled", async () => {
    const click = vi.fn();
    render(
      <Button disabled onClick={click} aria-pressed title="tip">
        Off
      </Button>,
    );
    const button = screen.getByRole("button", { name: "Off" });
    expect(button.getAttribute("aria-pressed")).toBe("true");
    expect(button.title).toBe("tip");
    await userEvent.click(button);
    expect(click).not.toHaveBeenCalled();
  });
});

describe("IconButton", () => {
  it("is named and titled by its label and works from the keyboard", async () => {
    const click = vi.fn();
    render(
      <IconButton label="Back" onClick={click}>
        <Heart />
      </IconButton>,
    );
    const button = screen.getByRole("button", { name: "Back" });
    expect(button.title).toBe("Back");
    button.focus();
    await userEvent.keyboard("{Enter}");
    await userEvent.keyboard(" ");
    expect(click).toHaveBeenCalledTimes(2);
  });
});

describe("SelectChip", () => {
  function Chip({ initial, plain }: { initial: string; plain?: boolean }) {
    const [value, setValue] = useState(initial);
    return (
      <>
        <SelectChip label="Period" plain={plain} value={value} onChange={(event) => setValue(event.target.value)}>
          <option value="">Any time</option>
          <option value="week">This week</option>
          <option value="blank"></option>
        </SelectChip>
        <button type="button" onClick={() => setValue("week")}>
          Set week
        </button>
      </>
    );
  }

  const chip = () => screen.getByRole("combobox", { name: "Period" }).closest("label")!;

  it("shows the chosen option's text and follows the value", async () => {
    render(<Chip initial="" />);
    expect(chip().textContent).toContain("Any time");
    await userEvent.selectOptions(screen.getByRole("combobox", { name: "Period" }), "week");
    expect(chip().textContent).toContain("This week");
    await userEvent.selectOptions(screen.getByRole("combobox", { name: "Period" }), "blank");
    expect(chip().querySelector("[aria-hidden]")!.textContent).toBe("Period");
  });

  it("follows a value the caller sets", async () => {
    render(<Chip initial="" />);
    await userEvent.click(screen.getByRole("button", { name: "Set week" }));
    expect(chip().textContent).toContain("This week");
  });

  it.each([
    ["the empty text", "", false, false],
    ["a value", "week", false, true],
    ["a value, plain", "week", true, false],
  ])("with %s is highlighted: %s", (_name, value, plain, highlighted) => {
    render(<Chip initial={value} plain={plain} />);
    expect(chip().className.includes("bg-accent-soft")).toBe(highlighted);
  });

  it.each([
    [0, false],
    [undefined, false],
    [2, true],
  ])("with the number %s is highlighted: %s", (value, highlighted) => {
    render(
      <SelectChip label="Count" value={value} onChange={() => undefined}>
        <option value={0}>All</option>
        <option value={2}>Two</option>
      </SelectChip>,
    );
    expect(screen.getByRole("combobox", { name: "Count" }).closest("label")!.className.includes("bg-accent-soft")).toBe(highlighted);
  });
});

describe("ToggleChip and SwitchRow", () => {
  it.each([false, true])("a ToggleChip that is %s reports the opposite", async (checked) => {
    const change = vi.fn();
    render(<ToggleChip checked={checked} onChange={change} label="Unwatched" title="Hide watched" />);
    const chip = screen.getByRole("switch", { name: "Unwatched" });
    expect(chip.getAttribute("aria-checked")).toBe(String(checked));
    expect(chip.title).toBe("Hide watched");
    await userEvent.click(chip);
    expect(change).toHaveBeenCalledWith(!checked);
  });

  it("a SwitchRow is a named switch that flips from the keyboard", async () => {
    function Row() {
      const [on, setOn] = useState(false);
      return <SwitchRow label="Show shorts" hint="On the home page" checked={on} onChange={setOn} />;
    }
    render(<Row />);
    const toggle = screen.getByRole("switch", { name: "Show shorts" });
    expect(screen.getByText("On the home page")).toBeTruthy();
    toggle.focus();
    await userEvent.keyboard(" ");
    expect(toggle.getAttribute("aria-checked")).toBe("true");
    await userEvent.keyboard("{Enter}");
    expect(toggle.getAttribute("aria-checked")).toBe("false");
  });

  it("a SettingsSection is a region named by its heading", () => {
    render(
      <SettingsSection title="Appearance">
        <SettingsRow label="Theme">
          <button type="button">x</button>
        </SettingsRow>
      </SettingsSection>,
    );
    expect(screen.getByRole("region", { name: "Appearance" })).toBeTruthy();
    expect(screen.getByRole("heading", { level: 2, name: "Appearance" })).toBeTruthy();
  });
});

describe("TabList", () => {
  const tabs = [
    { key: "saved", label: "Saved", icon: Heart, count: 3 },
    { key: "later", label: "Later", count: 0 },
    { key: "history", label: "History" },
  ] as const;

  it("marks the selected tab and shows only counts above 0", () => {
    render(<TabList tabs={tabs} value="later" onChange={() => undefined} label="Library" />);
    expect(screen.getByRole("tablist", { name: "Library" })).toBeTruthy();
    const [saved, later, history] = screen.getAllByRole("tab");
    expect(saved!.textContent).toBe("Saved3");
    expect(later!.textContent).toBe("Later");
    expect(history!.textContent).toBe("History");
    expect(screen.getAllByRole("tab").map((tab) => tab.getAttribute("aria-selected"))).toEqual(["false", "true", "false"]);
  });

  it("reaches every tab with Tab and chooses with Enter", async () => {
    const change = vi.fn();
    render(<TabList tabs={tabs} value="saved" onChange={change} label="Library" />);
    await userEvent.tab();
    await userEvent.tab();
    await userEvent.tab();
    expect(document.activeElement).toBe(screen.getByRole("tab", { name: "History" }));
    await userEvent.keyboard("{Enter}");
    expect(change).toHaveBeenCalledWith("history");
  });
});

describe("SegmentedControl", () => {
  it("is a named radio group whose options report their value", async () => {
    const change = vi.fn();
    const options = [
      { value: "system", label: "System" },
      { value: "light", label: "Light" },
      { value: "dark", label: "Dark" },
    ] as const;
    render(<SegmentedControl options={options} value="light" onChange={change} label="Theme" />);
    expect(screen.getByRole("radiogroup", { name: "Theme" })).toBeTruthy();
    expect(screen.getAllByRole("radio").map((radio) => radio.getAttribute("aria-checked"))).toEqual(["false", "true", "false"]);
    await userEvent.click(screen.getByRole("radio", { name: "Dark" }));
    expect(change).toHaveBeenCalledWith("dark");
  });
});

describe("SearchField", () => {
  function Field({ initial }: { initial: string }) {
    const [value, setValue] = useState(initial);
    return <SearchField look="bar" id="field" value={value} onChange={setValue} placeholder="Search videos" />;
  }

  it("is named by its placeholder, offers to clear only while it holds text, and takes the focus back when cleared", async () => {
    const { i18n, wrapper } = withI18n();
    await i18n.changeLanguage("en");
    render(<Field initial="" />, { wrapper });
    const field = screen.getByRole("textbox", { name: "Search videos" });
    expect([field.id, field.getAttribute("spellcheck"), field.getAttribute("autocomplete")]).toEqual(["field", "false", "off"]);
    expect(screen.queryByRole("button")).toBeNull();
    await userEvent.type(field, "hope");
    const clear = screen.getByRole("button", { name: "Clear" });
    expect(clear.title).toBe("Clear");
    await userEvent.click(clear);
    expect((field as HTMLInputElement).value).toBe("");
    expect(document.activeElement).toBe(field);
    expect(screen.queryByRole("button")).toBeNull();
  });
});
