// @vitest-environment node
import { describe, expect, it } from "vitest";
import { i18n } from "./i18n";

describe("the page's translations", () => {
  it("start in Ukrainian, ready at once, with values inserted as they are", () => {
    expect(i18n.language).toBe("uk");
    expect(i18n.t("search.resultsFor", { q: "<b>x</b> & y" })).toBe("Результати для «<b>x</b> & y»");
  });
});
