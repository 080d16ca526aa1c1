import { afterEach, describe, expect, it, vi } from "vitest";
import {
  DEFAULT_SETTINGS,
  defaultContentLanguages,
  loadSettings,
  mergeSettings,
  readAutoFloat,
  readSettings,
  systemLanguage,
  type Settings,
} from "./settings";

function browserLanguage(tag: string | undefined) {
  vi.spyOn(navigator, "language", "get").mockReturnValue(tag as string);
}

afterEach(() => vi.restoreAllMocks());

describe("systemLanguage", () => {
  it.each([
    ["uk-UA", "uk"],
    ["UK", "uk"],
    ["ru", "ru"],
    ["ru-RU", "ru"],
    ["en-US", "en"],
    ["de-DE", "en"],
    ["pl", "en"],
    ["", "en"],
    [undefined, "en"],
  ])("%s → %s", (tag, language) => {
    browserLanguage(tag);
    expect(systemLanguage()).toBe(language);
  });
});

describe("defaultContentLanguages", () => {
  it.each([
    ["uk", ["uk"]],
    ["ru", ["uk", "ru"]],
    ["en", ["uk", "ru", "en"]],
    ["de", ["uk"]],
  ])("%s", (language, languages) => {
    expect(defaultContentLanguages(language)).toEqual(languages);
  });
});

describe("loadSettings", () => {
  it.each([
    ["uk-UA", "uk", ["uk"]],
    ["ru-RU", "ru", ["uk", "ru"]],
    ["en-US", "en", ["uk", "ru", "en"]],
    ["pl", "en", ["uk", "ru", "en"]],
  ])("with nothing stored and a browser in %s", (tag, uiLanguage, contentLanguages) => {
    browserLanguage(tag);
    expect(loadSettings()).toEqual({ ...DEFAULT_SETTINGS, uiLanguage, contentLanguages });
  });

  it.each<[string, unknown, Partial<Settings>]>([
    ["unknown content languages fall back to the interface's", { uiLanguage: "ru", contentLanguages: ["de"] }, { uiLanguage: "ru", contentLanguages: ["uk", "ru"] }],
    ["content languages keep their stored order", { uiLanguage: "uk", contentLanguages: ["en", "x", "uk"] }, { contentLanguages: ["en", "uk"] }],
    ["repeated content languages count once", { contentLanguages: ["ru", "ru"] }, { contentLanguages: ["ru"] }],
    ["content languages that are not a list count as absent", { uiLanguage: "en", contentLanguages: "uk" }, { uiLanguage: "en", contentLanguages: ["uk", "ru", "en"] }],
    ["an unknown interface language is the system's", { uiLanguage: "de" }, { uiLanguage: "uk", contentLanguages: ["uk"] }],
    ["theme Dark is not dark", { theme: "Dark" }, { theme: "system" }],
    ["theme dark", { theme: "dark" }, { theme: "dark" }],
    ["home.showShorts \"no\" is still on", { home: { showShorts: "no", showRandomFind: false } }, { home: { showShorts: true, showRandomFind: false } }],
    ["unwatchedOnly \"true\" as text is off", { unwatchedOnly: "true" }, { unwatchedOnly: false }],
    ["notifications on only when exactly true", { notifications: { newVideos: true, live: 1, tags: "true" } }, { notifications: { newVideos: true, live: false, tags: false } }],
    ["autoFloat off only when exactly false", { autoFloat: 0 }, { autoFloat: true }],
    ["autoFloat false", { autoFloat: false }, { autoFloat: false }],
    ["a nested record that is a list", { home: [false], notifications: null }, { home: DEFAULT_SETTINGS.home, notifications: DEFAULT_SETTINGS.notifications }],
  ])("%s", (_name, stored, want) => {
    browserLanguage("uk-UA");
    localStorage.setItem("vm.settings.v1", JSON.stringify(stored));
    expect(loadSettings()).toEqual({ ...DEFAULT_SETTINGS, ...want });
  });

  it.each(["{oops", "42", '"dark"', "null", "[]"])("a stored %s counts as no settings", (text) => {
    browserLanguage("ru");
    localStorage.setItem("vm.settings.v1", text);
    expect(loadSettings()).toEqual({ ...DEFAULT_SETTINGS, uiLanguage: "ru", contentLanguages: ["uk", "ru"] });
  });

  it("drops fields it does not know", () => {
    expect(readSettings({ theme: "dark", extra: 1 })).not.toHaveProperty("extra");
  });
});

describe("mergeSettings", () => {
  const base = (patch: Partial<Settings>): Settings => ({ ...DEFAULT_SETTINGS, ...patch });

  it.each<[string, Partial<Settings>, Partial<Settings>, Settings["contentLanguages"]]>([
    ["uk defaults follow a switch to en", { uiLanguage: "uk", contentLanguages: ["uk"] }, { uiLanguage: "en" }, ["uk", "ru", "en"]],
    ["a custom set stays", { uiLanguage: "uk", contentLanguages: ["uk", "en"] }, { uiLanguage: "en" }, ["uk", "en"]],
    ["en defaults in another order follow a switch to ru", { uiLanguage: "en", contentLanguages: ["en", "ru", "uk"] }, { uiLanguage: "ru" }, ["uk", "ru"]],
    ["languages given with the switch win", { uiLanguage: "uk", contentLanguages: ["uk"] }, { uiLanguage: "en", contentLanguages: ["en"] }, ["en"]],
    ["the same interface language changes nothing", { uiLanguage: "ru", contentLanguages: ["uk", "ru"] }, { uiLanguage: "ru" }, ["uk", "ru"]],
    ["other fields leave the languages", { uiLanguage: "uk", contentLanguages: ["uk"] }, { theme: "dark" }, ["uk"]],
  ])("%s", (_name, current, partial, contentLanguages) => {
    expect(mergeSettings(base(current), partial).contentLanguages).toEqual(contentLanguages);
  });

  it("replaces a nested record whole and leaves the rest", () => {
    const current = base({ theme: "dark", home: { showShorts: true, showRandomFind: false } });
    const next = mergeSettings(current, { home: { showShorts: false, showRandomFind: false } });
    expect(next).toEqual({ ...current, home: { showShorts: false, showRandomFind: false } });
    expect(current.home.showShorts).toBe(true);
  });

  it("ignores fields given as undefined", () => {
    expect(mergeSettings(base({ theme: "dark" }), { theme: undefined })).toEqual(base({ theme: "dark" }));
  });
});

describe("readAutoFloat", () => {
  it.each([
    [undefined, true],
    ["{oops", true],
    ['{"autoFloat":false}', false],
    ['{"autoFloat":"false"}', true],
    ['{"autoFloat":true}', true],
  ])("stored %s → %s", (stored, want) => {
    if (stored !== undefined) localStorage.setItem("vm.settings.v1", stored);
    expect(readAutoFloat()).toBe(want);
  });

  it("reads storage on every call", () => {
    expect(readAutoFloat()).toBe(true);
    localStorage.setItem("vm.settings.v1", '{"autoFloat":false}');
    expect(readAutoFloat()).toBe(false);
  });
});
