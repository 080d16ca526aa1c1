// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { ContentType } from "../records";
import { canReset, EMPTY_FILTERS, FILTER_CONTROLS, filterQuery, offeredContentTypes, toggleContentType, type FilterState } from "./filterState";

const LANGUAGES = ["uk", "ru", "und"];
const filters = (patch: Partial<FilterState>): FilterState => ({ ...EMPTY_FILTERS, ...patch });

describe("filterQuery", () => {
  it.each<[string, Partial<FilterState>, object]>([
    ["no filter: the content languages with und", {}, { languages: ["uk", "ru", "und"] }],
    ["a chosen language alone, without und", { language: "ru" }, { languages: ["ru"] }],
    ["a chosen language no longer among the content languages", { language: "en" }, { languages: ["uk", "ru", "und"] }],
    ["all time sends no period", { withinHours: 0 }, { languages: LANGUAGES }],
    ["the past year", { withinHours: 8760 }, { languages: LANGUAGES, withinHours: 8760 }],
    [
      "every field",
      { language: "uk", categorySlug: "sermons", channelId: "ch-2", duration: "long", contentTypes: ["video", "broadcast"], withinHours: 168 },
      { languages: ["uk"], categorySlug: "sermons", channelId: "ch-2", duration: "long", contentTypes: ["video", "broadcast"], withinHours: 168 },
    ],
  ])("%s", (_name, patch, want) => {
    expect(filterQuery(filters(patch), LANGUAGES)).toStrictEqual(want);
  });

  it("hands out copies, never the row's own lists", () => {
    const row = filters({ contentTypes: ["video"] });
    const query = filterQuery(row, LANGUAGES);
    query.contentTypes!.push("shorts");
    query.languages!.push("en");
    expect(row.contentTypes).toEqual(["video"]);
    expect(LANGUAGES).toEqual(["uk", "ru", "und"]);
  });
});

describe("canReset", () => {
  it.each<[string, Partial<FilterState>, boolean]>([
    ["nothing chosen", {}, false],
    ["a shown control holds a value", { duration: "short" }, true],
    ["a list of types", { contentTypes: ["shorts"] }, true],
    ["only a hidden control holds a value", { withinHours: 720 }, false],
  ])("%s", (_name, patch, want) => {
    expect(canReset(filters(patch), FILTER_CONTROLS)).toBe(want);
  });

  it("counts the period once it is shown", () => {
    expect(canReset(filters({ withinHours: 720 }), ["period"])).toBe(true);
  });
});

describe("content types", () => {
  it.each([
    [{ shortsKnown: true, noUpcoming: false }, ["video", "shorts", "broadcast", "upcoming"]],
    [{ shortsKnown: false, noUpcoming: false }, ["video", "broadcast", "upcoming"]],
    [{ shortsKnown: true, noUpcoming: true }, ["video", "shorts", "broadcast"]],
  ])("offered with %o", (options, want) => {
    expect(offeredContentTypes(options)).toEqual(want);
  });

  const ALL: ContentType[] = ["video", "shorts", "broadcast", "upcoming"];
  it.each<[string, ContentType[], ContentType, ContentType[]]>([
    ["checking one", [], "broadcast", ["broadcast"]],
    ["keeps the offered order", ["upcoming"], "video", ["video", "upcoming"]],
    ["unchecking the only one means no filter", ["shorts"], "shorts", []],
    ["checking the last one means no filter", ["video", "shorts", "broadcast"], "upcoming", []],
  ])("%s", (_name, value, type, want) => {
    expect(toggleContentType(value, ALL, type)).toEqual(want);
  });

  it("drops a selected type that the row no longer offers", () => {
    expect(toggleContentType(["upcoming", "video"], ["video", "shorts", "broadcast"], "shorts")).toEqual(["video", "shorts"]);
  });
});
