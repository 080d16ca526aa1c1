// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { LiveStatus, Video } from "../catalogue";
import { videoRecord } from "../testing/videoRecord";
import { diffNotifyState, normalizeNotifyState, SEEN_LIMIT, type NotifyState } from "./notifyState";

const SINCE = Date.parse("2026-12-01T10:00:00.000Z");
const NOW = SINCE + 3_600_000;
const at = (minutes: number) => new Date(SINCE + minutes * 60_000).toISOString();

const video = (id: string, fields: Partial<Video> = {}) => videoRecord(id, { channelId: "fav", channelTitle: "Favourite", publishedAt: at(10), ...fields });
const stream = (id: string, liveStatus: LiveStatus = "live", fields: Partial<Video> = {}) => video(id, { liveStatus, ...fields });
const ids = (videos: Video[]) => videos.map((entry) => entry.id);

const WATCHED = new Set(["fav", "fav2"]);
const BOTH = { newVideos: true, live: true };
const previous = (seen: string[] = ["old"]): NotifyState => ({ since: SINCE, seen });

describe("diffNotifyState, first run", () => {
  it("records the time and the watched streams live now, and notifies nothing", () => {
    const uploads = [video("u1", { publishedAt: at(50) })];
    const live = [stream("l1"), stream("other", "live", { channelId: "elsewhere" }), stream("l2", "live", { channelId: "fav2" }), stream("l1")];
    expect(diffNotifyState(null, uploads, live, WATCHED, BOTH, NOW)).toEqual({ state: { since: NOW, seen: ["l1", "l2"] }, fresh: [], started: [] });
  });

  it("never notifies a stream live at the first run", () => {
    const live = [stream("l1")];
    const first = diffNotifyState(null, [], live, WATCHED, BOTH, NOW);
    const second = diffNotifyState(first.state, [], live, WATCHED, BOTH, NOW + 600_000);
    expect(second.started).toEqual([]);
    expect(second.state).toBe(first.state);
  });
});

describe("diffNotifyState, later runs", () => {
  const uploads = [
    video("early", { publishedAt: at(5) }),
    video("late", { publishedAt: at(40) }),
    video("exactly-since", { publishedAt: at(0) }),
    video("before", { publishedAt: at(-1) }),
    video("unreadable", { publishedAt: "yesterday-ish" }),
    video("elsewhere", { channelId: "other", publishedAt: at(30) }),
    video("is-live", { liveStatus: "live", publishedAt: at(30) }),
    video("is-upcoming", { liveStatus: "upcoming", publishedAt: at(30) }),
    video("completed", { liveStatus: "completed", publishedAt: at(20) }),
    video("old", { publishedAt: at(30) }),
    video("late", { publishedAt: at(40) }),
  ];
  const live = [stream("s1"), stream("s-elsewhere", "live", { channelId: "other" }), stream("old"), stream("s-upcoming", "upcoming"), stream("s1")];

  it.each([
    { switches: BOTH, fresh: ["late", "completed", "early"], started: ["s1"] },
    { switches: { newVideos: true, live: false }, fresh: ["late", "completed", "early"], started: [] },
    { switches: { newVideos: false, live: true }, fresh: [], started: ["s1"] },
  ])("with switches $switches: fresh watched uploads after since, newest first, and watched streams gone live", ({ switches, fresh, started }) => {
    const diff = diffNotifyState(previous(), uploads, live, WATCHED, switches, NOW);
    expect(ids(diff.fresh)).toEqual(fresh);
    expect(ids(diff.started)).toEqual(started);
    expect(diff.state).toEqual({ since: SINCE, seen: [...started, ...fresh, "old"] });
  });

  it("keeps the very state object when nothing is new, and never moves since", () => {
    const state = previous(["late", "early", "completed", "s1", "old"]);
    const diff = diffNotifyState(state, uploads, live, WATCHED, BOTH, NOW + 86_400_000);
    expect(diff).toEqual({ state, fresh: [], started: [] });
    expect(diff.state).toBe(state);
  });

  it("adds new ids in front and cuts seen to the newest 500", () => {
    const full = previous(Array.from({ length: SEEN_LIMIT }, (_, n) => `seen-${n}`));
    const diff = diffNotifyState(full, [video("n1", { publishedAt: at(3) }), video("n2", { publishedAt: at(4) })], [stream("s1")], WATCHED, BOTH, NOW);
    expect(diff.state.seen).toHaveLength(SEEN_LIMIT);
    expect(diff.state.seen.slice(0, 4)).toEqual(["s1", "n2", "n1", "seen-0"]);
    expect(diff.state.seen.at(-1)).toBe(`seen-${SEEN_LIMIT - 4}`);
  });

  it("keeps in seen the ids its answers still hold, so the cut never brings one back", () => {
    const full = previous([...Array.from({ length: SEEN_LIMIT - 1 }, (_, n) => `gone-${n}`), "still-here"]);
    const answer = [video("new", { publishedAt: at(4) }), video("still-here", { publishedAt: at(3) })];
    const first = diffNotifyState(full, answer, [], WATCHED, BOTH, NOW);
    expect(ids(first.fresh)).toEqual(["new"]);
    expect(first.state.seen).toHaveLength(SEEN_LIMIT);
    expect(diffNotifyState(first.state, answer, [], WATCHED, BOTH, NOW)).toEqual({ state: first.state, fresh: [], started: [] });
  });

  it("finds nothing with no watched channels", () => {
    const diff = diffNotifyState(previous(), uploads, live, new Set(), BOTH, NOW);
    expect(diff.fresh).toEqual([]);
    expect(diff.started).toEqual([]);
  });

  it("announces a video that both lists hold once, as a stream", () => {
    const both = stream("s9", "live", { publishedAt: at(30) });
    const diff = diffNotifyState(previous(), [video("s9", { publishedAt: at(30) })], [both], WATCHED, BOTH, NOW);
    expect(ids(diff.started)).toEqual(["s9"]);
    expect(diff.fresh).toEqual([]);
  });
});

describe("normalizeNotifyState", () => {
  it.each<[string, unknown, NotifyState | null]>([
    ["nothing", null, null],
    ["an array", [1, ["a"]], null],
    ["a text", "state", null],
    ["since as text", { since: "1700000000000", seen: [] }, null],
    ["no seen", { since: 5 }, null],
    ["seen not a list", { since: 5, seen: "a,b" }, null],
    ["a good record, extra fields dropped", { since: 5, seen: ["a", "b"], extra: true }, { since: 5, seen: ["a", "b"] }],
    ["seen with numbers and others", { since: 5, seen: ["a", 7, null, { id: "x" }, "b"] }, { since: 5, seen: ["a", "b"] }],
  ])("%s", (_name, stored, want) => {
    expect(normalizeNotifyState(stored)).toEqual(want);
  });

  it("keeps the newest 500 of a stored list of 100,000", () => {
    const seen = Array.from({ length: 100_000 }, (_, n) => (n % 2 === 0 ? `id-${n}` : n));
    const state = normalizeNotifyState({ since: 1, seen });
    expect(state?.seen).toHaveLength(SEEN_LIMIT);
    expect(state?.seen[0]).toBe("id-0");
    expect(state?.seen.at(-1)).toBe(`id-${2 * (SEEN_LIMIT - 1)}`);
  });
});
