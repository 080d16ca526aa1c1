// The filter row with the real providers over the demo catalogue.
import { screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { renderWithProviders } from "../../testing/providers";
import { EMPTY_FILTERS, type FilterControl, type FilterState } from "./filterState";
import { FilterBar, type FilterBarProps } from "./FilterBar";

function Row({ onChange, initial = EMPTY_FILTERS, ...props }: Omit<FilterBarProps, "value" | "onChange"> & { onChange(value: FilterState): void; initial?: FilterState }) {
  const [value, setValue] = useState(initial);
  return (
    <FilterBar
      value={value}
      onChange={(next) => {
        onChange(next);
        setValue(next);
      }}
      {...props}
    />
  );
}

const ALL_LANGUAGES = { uiLanguage: "en", contentLanguages: ["uk", "ru", "en"] };
const select = (name: string) => screen.getByRole("combobox", { name }) as HTMLSelectElement;
const optionTexts = (name: string) => [...select(name).options].map((option) => option.text);

describe("FilterBar", () => {
  it("shows the controls asked for, in their fixed order, each with its options", async () => {
    const show: FilterControl[] = ["duration", "channel", "period", "language", "category"];
    renderWithProviders(<Row onChange={vi.fn()} show={show} />, { settings: ALL_LANGUAGES });
    await waitFor(() => expect(screen.getByRole("combobox", { name: "Category" })).toBeTruthy());
    await waitFor(() => expect(optionTexts("Channel")).toHaveLength(7));
    const names = screen.getAllByRole("combobox").map((element) => element.getAttribute("aria-label"));
    expect(names).toEqual(["Publication period", "Language", "Category", "Channel", "Duration"]);
    expect(optionTexts("Publication period")).toEqual(["All time", "Past week", "Past month", "Past year"]);
    expect(optionTexts("Language")).toEqual(["All selected languages", "Ukrainian", "Russian", "English"]);
    expect(optionTexts("Category")[0]).toBe("All categories");
    expect(optionTexts("Category")).toContain("Short videos");
    expect(optionTexts("Channel")[0]).toBe("All channels");
    expect(optionTexts("Duration")).toEqual(["Any duration", "Under 10 min", "10–40 min", "Over 40 min"]);
    // No type control was asked for; the unwatched switch comes by default.
    expect(screen.queryByRole("button", { name: "Type" })).toBeNull();
    expect(screen.getByRole("switch", { name: "Unwatched" })).toBeTruthy();
  });

  it("leaves out the language control for one content language and limits the categories", async () => {
    renderWithProviders(<Row onChange={vi.fn()} categorySlugs={["youth", "kids"]} noUnwatched />, {
      settings: { uiLanguage: "en", contentLanguages: ["ru"] },
    });
    await waitFor(() => expect(screen.getByRole("combobox", { name: "Category" })).toBeTruthy());
    expect(screen.queryByRole("combobox", { name: "Language" })).toBeNull();
    // In the order the categories arrive, not the order asked for.
    expect(optionTexts("Category")).toEqual(["All categories", "Діти", "Youth"]);
    expect(screen.queryByRole("switch", { name: "Unwatched" })).toBeNull();
  });

  it("hands on the whole state with one field changed, and resets everything", async () => {
    const onChange = vi.fn();
    const initial: FilterState = { ...EMPTY_FILTERS, withinHours: 8760 };
    renderWithProviders(<Row onChange={onChange} initial={initial} />, { settings: ALL_LANGUAGES });
    // The period is set but not shown: no reset yet.
    expect(screen.queryByRole("button", { name: "Reset" })).toBeNull();
    await userEvent.selectOptions(select("Duration"), "Over 40 min");
    expect(onChange).toHaveBeenLastCalledWith({ ...initial, duration: "long" });
    await userEvent.selectOptions(select("Language"), "Russian");
    expect(onChange).toHaveBeenLastCalledWith({ ...initial, duration: "long", language: "ru" });
    await userEvent.click(screen.getByRole("button", { name: "Reset" }));
    expect(onChange).toHaveBeenLastCalledWith(EMPTY_FILTERS);
    expect(screen.queryByRole("button", { name: "Reset" })).toBeNull();
  });

  it("chooses content types in a menu that stays open; all of them mean no filter", async () => {
    const onChange = vi.fn();
    renderWithProviders(<Row onChange={onChange} noUpcoming />, { settings: ALL_LANGUAGES });
    const trigger = () => screen.getByRole("button", { name: "Type" });
    await waitFor(() => expect(select("Category")).toBeTruthy());
    await userEvent.click(trigger());
    const menu = await screen.findByRole("menu");
    expect(within(menu).getAllByRole("menuitemcheckbox").map((item) => item.textContent)).toEqual(["Videos", "Short videos", "Broadcasts"]);
    await userEvent.click(within(menu).getByRole("menuitemcheckbox", { name: "Broadcasts" }));
    await userEvent.click(within(menu).getByRole("menuitemcheckbox", { name: "Videos" }));
    expect(onChange).toHaveBeenLastCalledWith({ ...EMPTY_FILTERS, contentTypes: ["video", "broadcast"] });
    expect(trigger().textContent).toBe("Videos, Broadcasts");
    expect(trigger().className).toContain("bg-accent-soft");
    await userEvent.click(within(menu).getByRole("menuitemcheckbox", { name: "Short videos" }));
    expect(onChange).toHaveBeenLastCalledWith(EMPTY_FILTERS);
    expect(trigger().textContent).toBe("Type");
    expect(trigger().className).not.toContain("bg-accent-soft");
  });

  it("switches the one unwatched setting", async () => {
    renderWithProviders(<Row onChange={vi.fn()} />, { settings: ALL_LANGUAGES });
    await userEvent.click(screen.getByRole("switch", { name: "Unwatched" }));
    expect(screen.getByRole("switch", { name: "Unwatched" }).getAttribute("aria-checked")).toBe("true");
    expect(JSON.parse(localStorage.getItem("vm.settings.v1")!).unwatchedOnly).toBe(true);
  });
});
