// @vitest-environment node
import { describe, expect, it } from "vitest";
import { createI18n } from "./createI18n";

const tables = {
  uk: {
    translation: {
      search: { resultsFor: "Результати для «{{q}}»" },
      only: { uk: "Лише українською" },
      sleep: {
        minutes_one: "Через {{count}} хвилину",
        minutes_few: "Через {{count}} хвилини",
        minutes_many: "Через {{count}} хвилин",
        minutes_other: "Через {{count}} хвилини",
      },
    },
  },
  en: {
    translation: {
      search: { resultsFor: "Results for “{{q}}”" },
      sleep: {
        minutes_one: "In {{count}} minute",
        minutes_few: "In {{count}} minutes",
        minutes_many: "In {{count}} minutes",
        minutes_other: "In {{count}} minutes",
      },
    },
  },
};

describe("createI18n", () => {
  it("starts in Ukrainian and is ready at once", () => {
    const i18n = createI18n(tables);
    expect(i18n.language).toBe("uk");
    expect(i18n.t("search.resultsFor", { q: "x" })).toBe("Результати для «x»");
  });

  it("falls back to Ukrainian for a text the language lacks", async () => {
    const i18n = createI18n(tables);
    await i18n.changeLanguage("en");
    expect(i18n.t("only.uk")).toBe("Лише українською");
  });

  it("inserts values unescaped", async () => {
    const i18n = createI18n(tables);
    await i18n.changeLanguage("en");
    expect(i18n.t("search.resultsFor", { q: "<b>&amp;</b>" })).toBe("Results for “<b>&amp;</b>”");
  });

  it.each([
    ["uk", 1, "Через 1 хвилину"],
    ["uk", 21, "Через 21 хвилину"],
    ["uk", 2, "Через 2 хвилини"],
    ["uk", 22, "Через 22 хвилини"],
    ["uk", 5, "Через 5 хвилин"],
    ["uk", 0, "Через 0 хвилин"],
    ["uk", 1.5, "Через 1.5 хвилини"],
    ["en", 1, "In 1 minute"],
    ["en", 21, "In 21 minutes"],
    ["en", 0, "In 0 minutes"],
  ])("plural forms in %s for %s", async (language, count, text) => {
    const i18n = createI18n(tables);
    await i18n.changeLanguage(language);
    expect(i18n.t("sleep.minutes", { count })).toBe(text);
  });
});
