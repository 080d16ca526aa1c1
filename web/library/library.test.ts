// @vitest-environment node
import { describe, expect, it } from "vitest";
import {
  clearHistory,
  continueWatchingEntries,
  countEntries,
  diffRemoved,
  dropReminders,
  EMPTY_LIBRARY,
  hasEntry,
  isFinished,
  LIBRARY_LIMITS,
  mergeLibraries,
  normalizeLibrary,
  progressRatio,
  recordWatch,
  removeFromHistory,
  removeProgress,
  restoreRemoved,
  resumePosition,
  setProgress,
  toggleEntry,
  type Library,
  type LibraryEntry,
  type ProgressEntry,
} from "./library";

const lib = (patch: Partial<Library>): Library => ({ ...EMPTY_LIBRARY, ...patch });
const entries = (...pairs: Array<[string, number]>): LibraryEntry[] => pairs.map(([id, at]) => ({ id, at }));
const progress = (id: string, time: number, duration: number, at = 1): ProgressEntry => ({ id, time, duration, at });
const many = (count: number, at = (i: number) => count - i): LibraryEntry[] =>
  Array.from({ length: count }, (_, i) => ({ id: `v${i}`, at: at(i) }));

describe("toggleEntry", () => {
  it("adds at the front, removes when present, and twice gives the list back with a new time", () => {
    const start = lib({ saved: entries(["a", 10], ["b", 5]) });
    const added = toggleEntry(start, "saved", "c", 20);
    expect(added.saved).toEqual(entries(["c", 20], ["a", 10], ["b", 5]));
    expect(toggleEntry(added, "saved", "c", 30).saved).toEqual(start.saved);
    const again = toggleEntry(toggleEntry(start, "saved", "a", 30), "saved", "a", 40);
    expect(again.saved).toEqual(entries(["a", 40], ["b", 5]));
  });

  it("cuts the oldest entries past the limit", () => {
    const full = lib({ reminders: many(LIBRARY_LIMITS.list) });
    const next = toggleEntry(full, "reminders", "new", 99999);
    expect(next.reminders).toHaveLength(LIBRARY_LIMITS.list);
    expect(next.reminders[0]).toEqual({ id: "new", at: 99999 });
    expect(hasEntry(next.reminders, `v${LIBRARY_LIMITS.list - 1}`)).toBe(false);
  });

  it("changes only its own list", () => {
    const start = lib({ saved: entries(["a", 1]), watchLater: entries(["a", 1]) });
    expect(toggleEntry(start, "watchLater", "a", 2)).toEqual(lib({ saved: entries(["a", 1]) }));
  });
});

describe("recordWatch", () => {
  it("keeps the newest entry as it was", () => {
    const start = lib({ history: entries(["a", 10], ["b", 5]) });
    expect(recordWatch(start, "a", 99)).toBe(start);
  });

  it("moves an older entry to the front with a new time", () => {
    const start = lib({ history: entries(["a", 10], ["b", 5]) });
    expect(recordWatch(start, "b", 99).history).toEqual(entries(["b", 99], ["a", 10]));
  });

  it("cuts the history at its limit", () => {
    const start = lib({ history: many(LIBRARY_LIMITS.history) });
    const next = recordWatch(start, "new", 1e9);
    expect(next.history).toHaveLength(LIBRARY_LIMITS.history);
    expect(next.history[0]!.id).toBe("new");
  });
});

describe("setProgress", () => {
  it.each([Number.NaN, Number.POSITIVE_INFINITY, -1, -0.1])("ignores a time of %s", (time) => {
    const start = lib({ progress: [progress("a", 30, 100)] });
    expect(setProgress(start, "a", time, 100, 5)).toBe(start);
  });

  it.each([
    ["whole seconds", 19.9, 100.7, { time: 19, duration: 100 }],
    ["a missing duration", 30, Number.NaN, { time: 30, duration: 0 }],
    ["an endless duration", 30, Number.POSITIVE_INFINITY, { time: 30, duration: 0 }],
    ["zero", 0, 0, { time: 0, duration: 0 }],
  ])("stores %s", (_name, time, duration, want) => {
    expect(setProgress(EMPTY_LIBRARY, "a", time, duration, 7).progress).toEqual([{ id: "a", ...want, at: 7 }]);
  });

  it("moves the video to the front and cuts at the limit", () => {
    const start = lib({ progress: Array.from({ length: LIBRARY_LIMITS.progress }, (_, i) => progress(`v${i}`, 30, 100, 1000 - i)) });
    const next = setProgress(start, "v10", 40, 100, 5000);
    expect(next.progress[0]).toEqual(progress("v10", 40, 100, 5000));
    expect(next.progress).toHaveLength(LIBRARY_LIMITS.progress);
    const grown = setProgress(start, "new", 40, 100, 5000);
    expect(grown.progress).toHaveLength(LIBRARY_LIMITS.progress);
    expect(hasEntry(grown.progress, `v${LIBRARY_LIMITS.progress - 1}`)).toBe(false);
  });
});

describe("removals", () => {
  const start = lib({
    history: entries(["a", 3], ["b", 2]),
    progress: [progress("a", 30, 100, 3), progress("c", 40, 100, 1)],
  });

  it("removeFromHistory takes the video out of the history and the positions", () => {
    expect(removeFromHistory(start, "a")).toEqual(lib({ history: entries(["b", 2]), progress: [progress("c", 40, 100, 1)] }));
    expect(removeFromHistory(start, "zzz")).toBe(start);
  });

  it("removeProgress takes the position only", () => {
    expect(removeProgress(start, "a")).toEqual({ ...start, progress: [progress("c", 40, 100, 1)] });
    expect(removeProgress(start, "b")).toBe(start);
  });

  it("clearHistory empties the history and the positions", () => {
    expect(clearHistory(start)).toEqual(lib({}));
    expect(clearHistory(EMPTY_LIBRARY)).toBe(EMPTY_LIBRARY);
  });

  it("dropReminders removes the listed reminders", () => {
    const withReminders = lib({ reminders: entries(["a", 3], ["b", 2], ["c", 1]) });
    expect(dropReminders(withReminders, ["a", "c", "x"]).reminders).toEqual(entries(["b", 2]));
    expect(dropReminders(withReminders, ["x"])).toBe(withReminders);
  });
});

describe("undo", () => {
  it("brings back the history entry and the position removed together", () => {
    const start = lib({ history: entries(["a", 3], ["b", 2]), progress: [progress("b", 30, 100, 2), progress("a", 30, 100, 1)] });
    const result = removeFromHistory(start, "b");
    expect(restoreRemoved(result, diffRemoved(start, result))).toEqual(start);
  });

  it("brings back a cleared history in its order", () => {
    const start = lib({ history: many(50), progress: [progress("x", 30, 100, 9), progress("y", 50, 100, 3)] });
    const result = clearHistory(start);
    expect(restoreRemoved(result, diffRemoved(start, result))).toEqual(start);
  });

  it("keeps an entry re-added in the meantime and sorts the rest back by time", () => {
    const start = lib({ saved: entries(["a", 30], ["b", 20], ["c", 10]) });
    const removedB = toggleEntry(start, "saved", "b", 40);
    const removedAll = toggleEntry(toggleEntry(removedB, "saved", "a", 41), "saved", "c", 42);
    const readded = toggleEntry(removedAll, "saved", "c", 50);
    const removed = diffRemoved(start, removedAll);
    expect(restoreRemoved(readded, removed).saved).toEqual(entries(["c", 50], ["a", 30], ["b", 20]));
  });

  it("finds nothing removed by an addition", () => {
    const start = lib({ saved: entries(["a", 1]) });
    expect(diffRemoved(start, toggleEntry(start, "saved", "b", 2))).toEqual({ saved: [], watchLater: [], history: [], progress: [] });
  });
});

describe("reading", () => {
  const library = lib({
    progress: [
      progress("short", 19, 100),
      progress("mid", 50, 100),
      progress("done", 95, 100),
      progress("almost", 94, 100),
      progress("unknown", 300, 0),
      progress("over", 200, 100),
    ],
  });

  it.each([
    ["short", 0, null],
    ["mid", 50, 0.5],
    ["done", 0, 0.95],
    ["almost", 94, 0.94],
    ["unknown", 300, null],
    ["over", 0, 1],
    ["absent", 0, null],
  ])("%s: resume at %s, bar %s", (id, resume, ratio) => {
    expect(resumePosition(library, id)).toBe(resume);
    expect(progressRatio(library, id)).toBe(ratio);
  });

  it("isFinished needs a known duration and 95 %", () => {
    expect(isFinished(progress("a", 95, 100))).toBe(true);
    expect(isFinished(progress("a", 94.9, 100))).toBe(false);
    expect(isFinished(progress("a", 10, 0))).toBe(false);
  });

  it("continue watching keeps started, unfinished videos in stored order", () => {
    expect(continueWatchingEntries(library).map((entry) => entry.id)).toEqual(["mid", "almost", "unknown"]);
  });

  it("countEntries counts every list but the positions", () => {
    const full = lib({
      saved: many(1),
      watchLater: many(2),
      history: many(3),
      progress: [progress("a", 1, 1)],
      favoriteChannels: many(4),
      hiddenChannels: many(5),
      reminders: many(6),
    });
    expect(countEntries(full)).toBe(21);
    expect(countEntries(lib({ progress: [progress("a", 1, 1)] }))).toBe(0);
  });
});

describe("normalizeLibrary", () => {
  it.each([null, undefined, 42, "text", true])("turns %s into an empty library", (value) => {
    expect(normalizeLibrary(value)).toEqual(EMPTY_LIBRARY);
  });

  it("keeps well-formed entries as they are and drops the rest", () => {
    const value = {
      saved: [{ id: "a", at: 2 }, { id: "a", at: 1 }, { id: 5, at: 1 }, { id: "b" }, null, "c", ["d", 1], { id: "e", at: "1" }],
      watchLater: "not a list",
      history: [{ id: "h", at: 1, extra: "x".repeat(1000) }],
      progress: [{ id: "p", time: 30, duration: 100, at: 1 }, { id: "q", time: 30, at: 1 }, { id: "r", time: "30", duration: 1, at: 1 }],
      favoriteChannels: [{ id: "x".repeat(257), at: 1 }, { id: "x".repeat(256), at: 1 }],
      reminders: {},
      unknownList: [{ id: "u", at: 1 }],
    };
    expect(normalizeLibrary(value)).toEqual(
      lib({
        saved: entries(["a", 2], ["a", 1]),
        history: entries(["h", 1]),
        progress: [progress("p", 30, 100)],
        favoriteChannels: entries(["x".repeat(256), 1]),
      }),
    );
  });

  it("drops numbers too large to store again", () => {
    const parsed: unknown = JSON.parse('{"hiddenChannels":[{"id":"z","at":1e400},{"id":"y","at":1}],"progress":[{"id":"p","time":1e999,"duration":1,"at":1}]}');
    expect(normalizeLibrary(parsed)).toEqual(lib({ hiddenChannels: entries(["y", 1]) }));
  });

  it("leaves lists past their limits for the next addition to cut", () => {
    expect(normalizeLibrary({ history: many(1500) }).history).toHaveLength(1500);
  });
});

describe("mergeLibraries", () => {
  it.each<[string, LibraryEntry[], LibraryEntry[], LibraryEntry[]]>([
    ["a later time moves an entry up", entries(["a", 30], ["b", 20]), entries(["b", 40]), entries(["b", 40], ["a", 30])],
    ["an equal time keeps the current entry", entries(["a", 30], ["b", 20]), entries(["b", 20], ["c", 10]), entries(["a", 30], ["b", 20], ["c", 10])],
    ["an earlier time keeps the current entry", entries(["a", 30]), entries(["a", 5]), entries(["a", 30])],
    ["duplicate ids count once", entries(["a", 3], ["a", 9]), entries(["b", 5], ["b", 7]), entries(["a", 9], ["b", 7])],
    ["equal times keep the order first met", entries(["x", 5], ["y", 5]), entries(["z", 5], ["x", 5]), entries(["x", 5], ["y", 5], ["z", 5])],
  ])("%s", (_name, current, incoming, want) => {
    expect(mergeLibraries(lib({ saved: current }), lib({ saved: incoming })).saved).toEqual(want);
  });

  it("takes the whole winning position", () => {
    const merged = mergeLibraries(lib({ progress: [progress("a", 30, 100, 5)] }), lib({ progress: [progress("a", 80, 120, 6)] }));
    expect(merged.progress).toEqual([progress("a", 80, 120, 6)]);
    const tie = mergeLibraries(lib({ progress: [progress("a", 30, 100, 5)] }), lib({ progress: [progress("a", 80, 120, 5)] }));
    expect(tie.progress).toEqual([progress("a", 30, 100, 5)]);
  });

  it("cuts every list at its limit after sorting", () => {
    const incoming = lib({ history: many(1200, (i) => 5000 - i), saved: many(2100), progress: Array.from({ length: 600 }, (_, i) => progress(`p${i}`, 1, 1, i)) });
    const merged = mergeLibraries(lib({ history: entries(["newest", 9999]) }), incoming);
    expect(merged.history).toHaveLength(LIBRARY_LIMITS.history);
    expect(merged.history[0]!.id).toBe("newest");
    expect(merged.saved).toHaveLength(LIBRARY_LIMITS.list);
    expect(merged.progress).toHaveLength(LIBRARY_LIMITS.progress);
    expect(merged.progress[0]!.id).toBe("p599");
  });
});
