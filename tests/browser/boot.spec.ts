import { expect, test } from "@playwright/test";

// The theme the boot page settles on before the application script has run:
// the first paint must already be right, so the script is held back.
async function themeBeforeAppScript(
  page: import("@playwright/test").Page,
  stored: string | null,
  colorScheme: "light" | "dark",
): Promise<string | null> {
  await page.emulateMedia({ colorScheme });
  await page.route("**/assets/*.js", (route) => route.abort());
  await page.addInitScript((value) => {
    if (value === null) localStorage.removeItem("vm.settings.v1");
    else localStorage.setItem("vm.settings.v1", value);
  }, stored);
  await page.goto("/");
  return page.evaluate(() => document.documentElement.getAttribute("data-theme"));
}

test.describe("boot page", () => {
  const cases: Array<{ stored: string | null; system: "light" | "dark"; want: string }> = [
    { stored: null, system: "dark", want: "dark" },
    { stored: null, system: "light", want: "light" },
    { stored: JSON.stringify({ theme: "light" }), system: "dark", want: "light" },
    { stored: JSON.stringify({ theme: "dark" }), system: "light", want: "dark" },
    { stored: "{not json", system: "dark", want: "dark" },
  ];
  for (const { stored, system, want } of cases) {
    test(`stored ${stored ?? "nothing"} with a ${system} system paints ${want}`, async ({ page }) => {
      expect(await themeBeforeAppScript(page, stored, system)).toBe(want);
    });
  }

  test("loads its script and stylesheet and renders into #root", async ({ page }) => {
    const failures: string[] = [];
    page.on("requestfailed", (request) => failures.push(request.url()));
    page.on("pageerror", (error) => failures.push(error.message));
    await page.goto("/");
    await expect(page).toHaveTitle("Orvello");
    await expect(page.locator("#root > *").first()).toBeVisible();
    const background = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    expect(background).toBe("rgb(246, 245, 242)");
    expect(failures).toEqual([]);
  });
});
