// @vitest-environment node
import { describe, expect, it } from "vitest";
import { localizedTitle } from "./localizedTitle";
import { transliterate } from "./transliterate";

describe("transliterate", () => {
  it.each([
    ["Євген Йосипович", "Yevhen Yosypovych"],
    ["Згода", "Zghoda"],
    ["розгляд", "rozghliad"],
    ["п'ять", "piat"],
    ["пʼять п’ять п`ять", "piat piat piat"],
    ["ЮРІЙ", "YURII"],
    ["Щука", "Shchuka"],
    ["ЩУКА", "SHCHUKA"],
    ["Щ ука", "Shch uka"],
    ["Їжак", "Yizhak"],
    ["Києва", "Kyieva"],
    ["Україна", "Ukraina"],
    ["сім'я-їжа", "simia-yizha"],
    ["Ь", ""],
    ["ЬЯ", "Ia"],
    ["сіль", "sil"],
    ["Съезд Эдуард Ёлка", "Sezd Eduard Iolka"],
    ["Abc 123, ok!", "Abc 123, ok!"],
    ["2їжак", "2izhak"],
    ["aїжак", "aizhak"],
    ["(Юлія)", "(Yuliia)"],
    ["", ""],
  ])("%s → %s", (cyrillic, latin) => {
    expect(transliterate(cyrillic)).toBe(latin);
  });
});

describe("localizedTitle", () => {
  const person = { title: "Ігор Юрченко", kind: "person" };
  const topic = { title: "Молитва", kind: "topic" };
  const translated = { title: "Сім'я", titles: { ru: "Семья", en: "Family" }, kind: "topic" };

  it.each([
    ["a person in English without titles is transliterated", person, "en", "Ihor Yurchenko"],
    ["a topic in English without titles keeps its title", topic, "en", "Молитва"],
    ["a person in Russian without titles keeps its title", person, "ru", "Ігор Юрченко"],
    ["the Russian title", translated, "ru", "Семья"],
    ["the English title", translated, "en", "Family"],
    ["Ukrainian", translated, "uk", "Сім'я"],
    ["another language reads Ukrainian", translated, "de", "Сім'я"],
    ["an empty English title is present", { title: "Ігор", titles: { en: "" }, kind: "person" }, "en", ""],
    ["a null English title is absent", { title: "Ігор", titles: { en: null }, kind: "person" }, "en", "Ihor"],
    ["null titles are absent", { title: "Ігор", titles: null, kind: "person" }, "ru", "Ігор"],
    ["a collection has no kind", { title: "Добірка" }, "en", "Добірка"],
  ])("%s", (_name, record, language, title) => {
    expect(localizedTitle(record, language)).toBe(title);
  });
});
