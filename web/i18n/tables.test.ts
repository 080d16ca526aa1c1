import i18next, { type Resource } from "i18next";
import { describe, expect, it } from "vitest";
import { RESOURCES } from "./index";

type Language = keyof typeof RESOURCES;
type Tree = { [key: string]: string | Tree };

const LANGUAGES = Object.keys(RESOURCES) as Language[];
const PLURAL_SUFFIXES = ["_one", "_few", "_many", "_other"];

// Dotted key → text, as a caller addresses the texts.
function flatten(tree: Tree, prefix = ""): Map<string, string> {
  const out = new Map<string, string>();
  for (const [key, value] of Object.entries(tree)) {
    if (typeof value === "string") out.set(prefix + key, value);
    else for (const [k, v] of flatten(value, `${prefix}${key}.`)) out.set(k, v);
  }
  return out;
}

function placeholders(text: string): string[] {
  return [...text.matchAll(/\{\{\s*([^}\s]+)\s*\}\}/g)].map((m) => m[1]!).sort();
}

const flat = Object.fromEntries(
  LANGUAGES.map((lng) => [lng, flatten(RESOURCES[lng].translation)]),
) as Record<Language, Map<string, string>>;

async function translator(lng: Language, resources: Resource = RESOURCES) {
  const instance = i18next.createInstance();
  await instance.init({
    resources,
    lng,
    fallbackLng: "uk",
    interpolation: { escapeValue: false },
  });
  return instance.t;
}

describe("translation tables", () => {
  it("hold exactly the same keys in every language", () => {
    const reference = [...flat.uk.keys()].sort();
    for (const lng of LANGUAGES) {
      expect([...flat[lng].keys()].sort(), lng).toEqual(reference);
    }
  });

  it("hold a non-empty text without markup for every key", () => {
    for (const lng of LANGUAGES) {
      for (const [key, text] of flat[lng]) {
        expect(text.trim(), `${lng} ${key}`).not.toBe("");
        expect(text, `${lng} ${key}`).not.toMatch(/<[a-z/]/i);
      }
    }
  });

  it("use the same placeholders for a key in every language", () => {
    for (const [key, text] of flat.uk) {
      for (const lng of LANGUAGES) {
        expect(placeholders(flat[lng].get(key)!), `${lng} ${key}`).toEqual(placeholders(text));
      }
    }
  });

  it("give each plural family all four forms, English few and many repeating other", () => {
    const families = new Set(
      [...flat.uk.keys()].filter((k) => /_(one|few|many|other)$/.test(k)).map((k) => k.replace(/_\w+$/, "")),
    );
    expect(families.size).toBeGreaterThan(0);
    for (const family of families) {
      for (const lng of LANGUAGES) {
        for (const suffix of PLURAL_SUFFIXES) expect(flat[lng].has(family + suffix), `${lng} ${family}${suffix}`).toBe(true);
      }
      expect(flat.en.get(`${family}_few`), family).toBe(flat.en.get(`${family}_other`));
      expect(flat.en.get(`${family}_many`), family).toBe(flat.en.get(`${family}_other`));
    }
  });

  it("have the documented number of keys in each group", () => {
    const expected: Record<string, number> = {
      app: 2, nav: 15, common: 13, search: 27, languages: 9, video: 20, request: 36, player: 25,
      home: 14, filters: 27, newVideos: 7, categories: 3, channels: 21, topics: 5, people: 23,
      follow: 4, chapters: 2, autoplay: 5, sleep: 10, playlists: 20, collections: 1, live: 10,
      random: 7, undo: 7, library: 23, legal: 5, notify: 7, comments: 9, reminders: 7, update: 5,
      settings: 62,
    };
    for (const lng of LANGUAGES) {
      const counts: Record<string, number> = {};
      for (const key of flat[lng].keys()) {
        const group = key.split(".")[0]!;
        counts[group] = (counts[group] ?? 0) + 1;
      }
      expect(counts, lng).toEqual(expected);
    }
    expect(flat.uk.size).toBe(431);
  });
});

describe("lookup through i18next", () => {
  it.each([
    // Ukrainian: one for 1 and 21, few for 2–4 and 22, many for 0, 5–20 and 25.
    { lng: "uk", count: 1, text: "1 канал" },
    { lng: "uk", count: 21, text: "21 канал" },
    { lng: "uk", count: 2, text: "2 канали" },
    { lng: "uk", count: 4, text: "4 канали" },
    { lng: "uk", count: 22, text: "22 канали" },
    { lng: "uk", count: 0, text: "0 каналів" },
    { lng: "uk", count: 5, text: "5 каналів" },
    { lng: "uk", count: 11, text: "11 каналів" },
    { lng: "uk", count: 20, text: "20 каналів" },
    { lng: "uk", count: 25, text: "25 каналів" },
    { lng: "uk", count: 1.5, text: "1.5 каналу" },
    // Russian: the same categories with its own forms.
    { lng: "ru", count: 1, text: "1 канал" },
    { lng: "ru", count: 21, text: "21 канал" },
    { lng: "ru", count: 3, text: "3 канала" },
    { lng: "ru", count: 22, text: "22 канала" },
    { lng: "ru", count: 0, text: "0 каналов" },
    { lng: "ru", count: 12, text: "12 каналов" },
    { lng: "ru", count: 25, text: "25 каналов" },
    // English: one and other only.
    { lng: "en", count: 1, text: "1 channel" },
    { lng: "en", count: 0, text: "0 channels" },
    { lng: "en", count: 2, text: "2 channels" },
    { lng: "en", count: 5, text: "5 channels" },
    { lng: "en", count: 21, text: "21 channels" },
  ] as const)("$lng picks the plural form for $count", async ({ lng, count, text }) => {
    const t = await translator(lng);
    expect(t("channels.count", { count })).toBe(text);
  });

  it.each([
    { lng: "uk", count: 3, value: "3", key: "video.views", text: "3 перегляди" },
    { lng: "ru", count: 12345, value: "12,3 тыс.", key: "video.views", text: "12,3 тыс. просмотров" },
    { lng: "en", count: 1, value: "1", key: "channels.subscribers", text: "1 subscriber" },
    { lng: "uk", count: 23, value: "23", key: "sleep.minutes", text: "Через 23 хвилини" },
  ] as const)("$lng $key shows the formatted value in the form chosen by count", async ({ lng, count, value, key, text }) => {
    const t = await translator(lng);
    expect(t(key, { count, value })).toBe(text);
  });

  it("resolves sub-group keys built from data", async () => {
    const t = await translator("en");
    expect(t("languages.short.und")).toBe("—");
    expect(t(`request.kind.${"remove"}`)).toBe("Remove my channel");
    expect(t(`people.groups.${"qa"}`)).toBe("Questions and answers");
  });

  it("falls back to Ukrainian for a key the current language lacks", async () => {
    const english = structuredClone(RESOURCES.en.translation) as Tree;
    delete (english.app as Tree).tagline;
    delete (english.request as { kind: Tree }).kind.other;
    const t = await translator("en", { ...RESOURCES, en: { translation: english } });
    expect(t("app.tagline")).toBe("Весперіанські медіа");
    expect(t("request.kind.other")).toBe(flat.uk.get("request.kind.other"));
    expect(t("app.demoBadge")).toBe("Demo");
  });

  it.each([
    { lng: "uk", text: "Результати для «<b>Псалми</b> & \"пісні\"»" },
    { lng: "en", text: "Results for “<b>Псалми</b> & \"пісні\"”" },
  ] as const)("$lng inserts a placeholder value with markup characters as it is", async ({ lng, text }) => {
    const t = await translator(lng);
    expect(t("search.resultsFor", { q: "<b>Псалми</b> & \"пісні\"" })).toBe(text);
  });
});
