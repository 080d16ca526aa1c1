// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { LiveStatus, Video } from "../catalogue";
import { evaluateReminders, MISSING_REMINDER_MS, STARTING_WINDOW_MS } from "./evaluateReminders";

const NOW = Date.parse("2026-12-01T18:00:00.000Z");

function video(id: string, liveStatus: LiveStatus, startInMs?: number): Video {
  const record: Video = {
    id,
    youtubeId: "abcdefghijk",
    title: `Stream ${id}`,
    channelId: "ch",
    channelTitle: "Channel",
    publishedAt: "2026-11-30T10:00:00.000Z",
    durationSeconds: null,
    language: "uk",
    categorySlugs: [],
    thumbnailUrl: null,
    liveStatus,
    embeddable: true,
  };
  if (startInMs !== undefined) record.scheduledStartAt = new Date(NOW + startInMs).toISOString();
  return record;
}

type Outcome = "starting" | "finished" | "kept" | "dropped";

function outcomeOf(found: Video | null, setAgo = 0): Outcome {
  const check = evaluateReminders([{ id: "r", at: NOW - setAgo }], found ? [found] : [], NOW);
  if (check.starting.length > 0) return "starting";
  if (check.finished.length > 0) return "finished";
  return check.done.includes("r") ? "dropped" : "kept";
}

describe("evaluateReminders, one reminder", () => {
  it.each<[string, Video | null, number, Outcome]>([
    ["live", video("r", "live"), 0, "starting"],
    ["upcoming, start exactly 5 minutes ahead", video("r", "upcoming", STARTING_WINDOW_MS), 0, "starting"],
    ["upcoming, start 5 minutes and 1 ms ahead", video("r", "upcoming", STARTING_WINDOW_MS + 1), 0, "kept"],
    ["upcoming, start already past", video("r", "upcoming", -3_600_000), 0, "starting"],
    ["upcoming without a scheduled start", video("r", "upcoming"), 0, "kept"],
    ["over, with status none", video("r", "none"), 0, "finished"],
    ["over, completed", video("r", "completed", -7_200_000), 0, "finished"],
    ["missing, set exactly 14 days ago", null, MISSING_REMINDER_MS, "kept"],
    ["missing, set 14 days and 1 ms ago", null, MISSING_REMINDER_MS + 1, "dropped"],
  ])("%s: %s", (_name, found, setAgo, want) => {
    expect(outcomeOf(found, setAgo)).toBe(want);
  });
});

describe("evaluateReminders, many", () => {
  it("goes in reminder order, takes the first of repeated answers and announces a repeated reminder once", () => {
    const reminders = [
      { id: "b", at: NOW },
      { id: "gone", at: NOW - MISSING_REMINDER_MS - 1 },
      { id: "a", at: NOW },
      { id: "later", at: NOW },
      { id: "a", at: NOW - 5 },
      { id: "absent", at: NOW },
    ];
    const answer = [video("a", "live"), video("later", "upcoming", 3_600_000), video("b", "completed"), video("a", "completed"), video("c", "live")];
    const check = evaluateReminders(reminders, answer, NOW);
    expect(check.starting.map((entry) => entry.id)).toEqual(["a"]);
    expect(check.finished.map((entry) => entry.id)).toEqual(["b"]);
    expect(check.done).toEqual(["b", "gone", "a", "a"]);
  });
});
