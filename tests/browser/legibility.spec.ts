// What must stay readable in both themes: the top bar over scrolled content
// (translucent over a blur wherever the engine draws the blur, as Chromium
// does) and the undo toast against the page.
import { expect, test, type Locator, type Page } from "@playwright/test";
import { openShell } from "./shellPage";

const THEMES = ["light", "dark"] as const;
const settings = (theme: string) => JSON.stringify({ uiLanguage: "en", theme });

/** The colour an element's style resolves to, as [red, green, blue, alpha 0–255], whatever notation the engine reports. */
function colourOf(locator: Locator, property: "backgroundColor" | "color") {
  return locator.evaluate((element, name) => {
    const context = document.createElement("canvas").getContext("2d")!;
    context.fillStyle = getComputedStyle(element)[name];
    context.fillRect(0, 0, 1, 1);
    return [...context.getImageData(0, 0, 1, 1).data];
  }, property);
}

// WCAG contrast ratio of two opaque colours.
function contrast(a: number[], b: number[]): number {
  const luminance = (rgb: number[]) => {
    const [r, g, bl] = rgb.slice(0, 3).map((value) => {
      const channel = value / 255;
      return channel <= 0.03928 ? channel / 12.92 : ((channel + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r! + 0.7152 * g! + 0.0722 * bl!;
  };
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light! + 0.05) / (dark! + 0.05);
}

const topBar = (page: Page) => page.locator("#app-scroller > [data-shell-drag-region]");

for (const theme of THEMES) {
  test(`the top bar is translucent over a blur where the engine draws it (${theme})`, async ({ page }) => {
    await openShell(page, { "vm.settings.v1": settings(theme) });
    await expect(page.locator("html")).toHaveAttribute("data-theme", theme);
    const bar = topBar(page);
    expect(await bar.evaluate((element) => getComputedStyle(element).backdropFilter)).toContain("blur(");
    const [, , , alpha] = await colourOf(bar, "backgroundColor");
    expect(alpha).toBeLessThan(255);
  });

  test(`the undo toast stands out from the page (${theme})`, async ({ page }) => {
    await openShell(page, { "vm.settings.v1": settings(theme), "vm.library.v1": JSON.stringify({ history: [{ id: "demo-1", at: 1 }] }) }, "/#/library?tab=history");
    await page.getByRole("button", { name: "Clear history" }).click();
    await page.getByRole("button", { name: "Click again to confirm" }).click();
    const toast = page.getByRole("status").locator("div").filter({ hasText: "History cleared" }).first();
    await expect(toast).toBeVisible();
    const [surface, text, pageColour] = await Promise.all([colourOf(toast, "backgroundColor"), colourOf(toast, "color"), colourOf(page.locator("body"), "backgroundColor")]);
    expect(contrast(surface, pageColour), `toast ${surface} on page ${pageColour}`).toBeGreaterThanOrEqual(3);
    expect(contrast(text, surface), `text ${text} on toast ${surface}`).toBeGreaterThanOrEqual(4.5);
  });
}
