// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { Tag, TagCategoryCount } from "../records";
import { groupPeople, personDisplayName, personRubrics, readTagSort, restrictTagToLanguages, sortTopics } from "./peopleRubrics";

const person = (slug: string, title: string, videos: number, categories: TagCategoryCount[] = [], extra: Partial<Tag> = {}): Tag => ({
  slug,
  title,
  kind: "person",
  videos,
  categories,
  ...extra,
});
const members = (groups: ReturnType<typeof groupPeople>) => groups.map((group) => [group.key, group.people.map((m) => `${m.tag.slug}:${m.videos}`)]);

describe("groupPeople", () => {
  it.each<[string, Tag[], Array<[string, string[]]>]>([
    ["40 videos, one in qa: joins qa (2 % of 40 rounded up is 1)", [person("a", "A", 40, [{ slug: "qa", videos: 1 }])], [["qa", ["a:1"]]]],
    [
      "120 videos, 2 in qa: joins nothing (needs 3) and is listed under other with 120",
      [person("a", "A", 120, [{ slug: "qa", videos: 2 }])],
      [["other", ["a:120"]]],
    ],
    [
      "100 videos, hosted 5 interviews and a guest in 3: hosts with 5, interviews with 3",
      [person("a", "A", 100, [{ slug: "interviews", videos: 8, hosted: 5 }])],
      [
        ["interviews", ["a:3"]],
        ["hosts", ["a:5"]],
      ],
    ],
    [
      "interviews without hosted: all as a guest",
      [person("a", "A", 10, [{ slug: "interviews", videos: 4 }])],
      [["interviews", ["a:4"]]],
    ],
    [
      "music counts both its categories",
      [person("a", "A", 10, [{ slug: "muzyka", videos: 2 }, { slug: "kakraoke-fonohramy", videos: 3 }, { slug: "sermons", videos: 5 }])],
      [
        ["sermons", ["a:5"]],
        ["music", ["a:5"]],
      ],
    ],
    ["no categories at all: other with the total", [person("a", "A", 7)], [["other", ["a:7"]]]],
    ["a category outside every rubric: other", [person("a", "A", 7, [{ slug: "youth", videos: 7 }])], [["other", ["a:7"]]]],
  ])("%s", (_name, tags, want) => {
    expect(members(groupPeople(tags, "name"))).toEqual(want);
  });

  it("keeps the rubric order and sorts each group by the shown name, or by videos and then name", () => {
    const tags = [
      person("c", "Віра Ткач", 9, [{ slug: "sermons", videos: 9 }]),
      person("a", "Андрій Бондар", 4, [{ slug: "sermons", videos: 4 }, { slug: "qa", videos: 1 }]),
      person("b", "Борис", 9, [{ slug: "sermons", videos: 9 }]),
    ];
    // Shown names: "Ткач Віра", "Бондар Андрій", "Борис".
    expect(members(groupPeople(tags, "name"))).toEqual([
      ["sermons", ["a:4", "b:9", "c:9"]],
      ["qa", ["a:1"]],
    ]);
    expect(members(groupPeople(tags, "videos"))).toEqual([
      ["sermons", ["b:9", "c:9", "a:4"]],
      ["qa", ["a:1"]],
    ]);
  });
});

describe("personDisplayName", () => {
  it.each([
    ["two capitalised words are swapped", "Іван Петренко", "Петренко Іван"],
    ["three words: the first goes last", "Anna Maria Kowalska", "Maria Kowalska Anna"],
    ["runs of white space", "  Іван \t Петренко ", "Петренко Іван"],
    ["one word", "Пастор", "Пастор"],
    ["a first word in capitals only", "ПАСТОР Іван", "ПАСТОР Іван"],
    ["a last word in lower case", "Іван петренко", "Іван петренко"],
    ["a first word starting with a digit", "1 Івана", "1 Івана"],
    ["an initial in capitals only", "І. Петренко", "І. Петренко"],
  ])("%s", (_name, title, want) => {
    expect(personDisplayName(title)).toBe(want);
  });
});

describe("restrictTagToLanguages", () => {
  const tag = person("a", "A", 10, [
    { slug: "sermons", language: "uk", videos: 3, hosted: 1 },
    { slug: "qa", language: "en", videos: 4 },
    { slug: "sermons", language: "ru", videos: 2 },
    { slug: "youth", videos: 1 },
  ], {
    byLanguage: [
      { language: "uk", videos: 3 },
      { language: "ru", videos: 2 },
      { language: "en", videos: 4 },
      { language: "und", videos: 1 },
    ],
  });

  it("counts only the given languages, merging a category's entries in first-seen order", () => {
    expect(restrictTagToLanguages(tag, ["uk", "ru", "und"])).toEqual({
      ...tag,
      videos: 6,
      categories: [
        { slug: "sermons", videos: 5, hosted: 1 },
        { slug: "youth", videos: 1, hosted: 0 },
      ],
    });
  });

  it("leaves out a tag with no video in the languages, and keeps one that does not say its languages", () => {
    expect(restrictTagToLanguages(tag, ["de"])).toBeNull();
    const plain = person("b", "B", 3, [{ slug: "qa", videos: 3 }]);
    expect(restrictTagToLanguages(plain, ["uk"])).toBe(plain);
  });
});

describe("personRubrics", () => {
  it("lists the rubrics with videos (no 2 % threshold), then the categories outside them, merged per slug", () => {
    const tag = person("a", "A", 1000, [
      { slug: "youth", language: "uk", videos: 2 },
      { slug: "interviews", videos: 6, hosted: 6 },
      { slug: "qa", videos: 1 },
      { slug: "youth", language: "ru", videos: 1 },
      { slug: "kids", videos: 0 },
      { slug: "muzyka", videos: 1 },
    ]);
    expect(personRubrics(tag)).toEqual([
      { key: "qa", group: "qa", slugs: ["qa"], videos: 1 },
      { key: "music", group: "music", slugs: ["muzyka", "kakraoke-fonohramy"], videos: 1 },
      { key: "hosts", group: "hosts", slugs: ["interviews"], role: "host", videos: 6 },
      { key: "cat:youth", slugs: ["youth"], videos: 3 },
    ]);
  });
});

describe("sorts", () => {
  it.each([
    ["videos", "videos"],
    ["name", "name"],
    ["anything else", "Videos"],
    ["a number", 1],
    ["nothing", null],
  ])("a stored %s reads as the right sort", (_name, stored) => {
    expect(readTagSort(stored)).toBe(stored === "videos" ? "videos" : "name");
  });

  it("sorts topics by title, or by videos (missing as 0) and then title", () => {
    const topics = [
      { slug: "b", title: "Єднання", kind: "topic", videos: 2 },
      { slug: "a", title: "Віра", kind: "topic", videos: 2 },
      { slug: "c", title: "Ґрунт", kind: "topic" } as Tag,
      { slug: "d", title: "Надія", kind: "topic", videos: 9 },
    ] as Tag[];
    expect(sortTopics(topics, "name").map((topic) => topic.slug)).toEqual(["a", "c", "b", "d"]);
    expect(sortTopics(topics, "videos").map((topic) => topic.slug)).toEqual(["d", "a", "b", "c"]);
  });
});
