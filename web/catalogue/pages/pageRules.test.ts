// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { Video } from "../records";
import { homeStatus, shelfShown, type ShelfQueryState } from "./homeShelves";
import { localSearchWords, matchesLocalSearch } from "./localSearch";
import { periodOf } from "./NewVideosPage";
import { exclusionList, RECENT_PICKS_LIMIT, withPick } from "./randomPicks";
import { titleMatches } from "./searchMatches";

const VIDEOS = [{ id: "v" } as Video];
const shelf = (patch: Partial<ShelfQueryState>): ShelfQueryState => ({
  runs: true,
  isPending: false,
  isError: false,
  isFetching: false,
  data: undefined,
  ...patch,
});

describe("homeStatus", () => {
  it.each<[string, ShelfQueryState[], string]>([
    ["a running shelf waits for its first answer", [shelf({ data: VIDEOS }), shelf({ isPending: true, isFetching: true })], "loading"],
    ["a shelf that does not run does not count", [shelf({ runs: false, isPending: true }), shelf({ data: [] })], "ready"],
    ["an empty answer is an answer", [shelf({ data: [] }), shelf({ isError: true })], "ready"],
    ["every shelf failed without an answer", [shelf({ isError: true }), shelf({ isError: true })], "error"],
    ["every shelf with an answer failed since", [shelf({ isError: true, data: VIDEOS }), shelf({ isError: true })], "error"],
    ["one shelf loaded among failures", [shelf({ isError: true }), shelf({ data: VIDEOS })], "ready"],
  ])("%s", (_name, shelves, want) => {
    expect(homeStatus(shelves)).toBe(want);
  });

  it("hides only the shorts shelf, and only when asked", () => {
    expect([shelfShown("shorts", false), shelfShown("shorts", true), shelfShown("recent", false)]).toEqual([false, true, true]);
  });
});

describe("local search", () => {
  const video = { title: "Віра і НАДІЯ", channelTitle: "Слово життя" };
  it.each<[string, boolean]>([
    ["", true],
    ["   ", true],
    ["надія", true],
    ["життя   віра", true],
    ["НАДІЯ слово", true],
    ["любов", false],
    ["віра любов", false],
  ])("%j", (text, want) => {
    expect(matchesLocalSearch(video, localSearchWords(text, "uk"), "uk")).toBe(want);
  });
});

describe("periodOf", () => {
  it.each([
    ["168", 168],
    ["720", 720],
    ["5", 24],
    [null, 24],
  ])("%s", (value, want) => {
    expect(periodOf(value)).toBe(want);
  });
});

describe("random picks", () => {
  it("keeps the newest 20 picks, newest first", () => {
    let picks: string[] = [];
    for (let n = 1; n <= 21; n++) picks = withPick(picks, `p${n}`);
    expect(picks).toHaveLength(RECENT_PICKS_LIMIT);
    expect(picks[0]).toBe("p21");
    expect(picks).not.toContain("p1");
  });

  it("puts the picks before the watched videos", () => {
    expect(exclusionList(["p2", "p1"], [{ id: "h1", at: 2 }, { id: "h2", at: 1 }])).toEqual(["p2", "p1", "h1", "h2"]);
  });
});

describe("titleMatches", () => {
  const items = Array.from({ length: 20 }, (_, n) => ({ title: n % 2 ? `Канал ${n}` : `Спільнота ${n}` }));
  it("matches in any letter case, keeps the order and stops at the cap", () => {
    expect(titleMatches(items, "КАНАЛ", "uk", 3).map((item) => item.title)).toEqual(["Канал 1", "Канал 3", "Канал 5"]);
    expect(titleMatches(items, "а", "uk")).toHaveLength(20);
    expect(titleMatches(undefined, "а", "uk")).toEqual([]);
  });
});
