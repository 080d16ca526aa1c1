import { fireEvent, render, screen } from "@testing-library/react";
import { Router } from "react-router";
import { afterEach, describe, expect, it } from "vitest";
import { withI18n } from "../../testing/i18n";
import { GlobalSearch } from "./GlobalSearch";

// The router's location is given by hand: it can lag the address, as it does
// while the next page's code loads or its render is still under way.
const navigator = { createHref: () => "", go: () => {}, push: () => {}, replace: () => {} };

function searchAt(initial: string) {
  const { wrapper } = withI18n();
  const at = (location: string) => (
    <Router location={location} navigator={navigator}>
      <GlobalSearch />
    </Router>
  );
  const view = render(at(initial), { wrapper });
  return { field: screen.getByRole("textbox") as HTMLInputElement, arrive: (location: string) => view.rerender(at(location)) };
}

describe("GlobalSearch", () => {
  afterEach(() => {
    window.location.hash = "";
  });

  it.each<[string, string | null, string]>([
    ["leaving the search page empties the field", null, ""],
    ["text typed on the page being left gives way to the new location", "#/search?q=hope", ""],
    ["text typed after the address changed, before the router got there, stays", "#/live", "faith"],
  ])("%s", (_name, typedAt, want) => {
    window.location.hash = "#/search?q=hope";
    const { field, arrive } = searchAt("/search?q=hope");
    expect(field.value).toBe("hope");
    if (typedAt !== null) {
      window.location.hash = typedAt;
      fireEvent.change(field, { target: { value: "faith" } });
    }
    window.location.hash = "#/live";
    arrive("/live");
    expect(field.value).toBe(want);
  });

  it("a kept text counts once: later arrivals follow the address again", () => {
    window.location.hash = "#/live";
    const { field, arrive } = searchAt("/search?q=hope");
    fireEvent.change(field, { target: { value: "faith" } });
    arrive("/live");
    expect(field.value).toBe("faith");
    window.location.hash = "#/search?q=hope";
    arrive("/search?q=hope");
    expect(field.value).toBe("hope");
    window.location.hash = "#/live";
    arrive("/live");
    expect(field.value).toBe("");
  });
});
