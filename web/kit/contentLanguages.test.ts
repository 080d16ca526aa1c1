// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { ContentLanguage } from "./constants";
import { toggleContentLanguage } from "./contentLanguages";

describe("toggleContentLanguage", () => {
  it.each<[string, ContentLanguage[], ContentLanguage, ContentLanguage[] | null]>([
    ["adds a language in the fixed order", ["en"], "uk", ["uk", "en"]],
    ["adds to the middle", ["uk", "en"], "ru", ["uk", "ru", "en"]],
    ["removes a language", ["uk", "ru", "en"], "ru", ["uk", "en"]],
    ["reorders a stored list", ["en", "ru"], "uk", ["uk", "ru", "en"]],
    ["refuses to remove the last one", ["ru"], "ru", null],
  ])("%s", (_name, current, language, want) => {
    expect(toggleContentLanguage(current, language)).toEqual(want);
  });
});
