import { render, screen } from "@testing-library/react";
import { MemoryRouter } from "react-router";
import { describe, expect, it, vi } from "vitest";
import { withI18n } from "../../testing/i18n";

const catalogueState = vi.hoisted(() => ({ isDemo: false }));
vi.mock("../../catalogue", () => ({ catalogue: catalogueState }));

const { Sidebar } = await import("./Sidebar");

describe("Sidebar", () => {
  it.each([
    [true, 1],
    [false, 0],
  ])("with the demo catalogue %s shows the demo badge %i times", (isDemo, count) => {
    catalogueState.isDemo = isDemo;
    const { wrapper } = withI18n();
    render(
      <MemoryRouter>
        <Sidebar />
      </MemoryRouter>,
      { wrapper },
    );
    // Ukrainian interface: the badge text of that table.
    expect(screen.queryAllByText("Демо")).toHaveLength(count);
  });

  it("lists the entries in order with the separator before the library and settings apart", () => {
    const { wrapper } = withI18n();
    render(
      <MemoryRouter initialEntries={["/new/today"]}>
        <Sidebar />
      </MemoryRouter>,
      { wrapper },
    );
    const nav = screen.getByRole("navigation");
    const hrefs = [...nav.querySelectorAll("a")].map((link) => link.getAttribute("href"));
    expect(hrefs).toEqual(["/", "/new", "/live", "/categories", "/topics", "/channels", "/people", "/random", "/library"]);
    expect(nav.querySelector("a[aria-current=page]")!.getAttribute("href")).toBe("/new");
    const settings = screen.getAllByRole("link").find((link) => link.getAttribute("href") === "/settings")!;
    expect(nav.contains(settings)).toBe(false);
  });
});
