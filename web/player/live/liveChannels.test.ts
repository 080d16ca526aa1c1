// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { Video } from "../../catalogue";
import { localizedText } from "./liveChannels";
import { sortUpcomingByStart } from "./sortUpcomingByStart";

describe("localizedText", () => {
  const text = { uk: "Прямий етер", ru: "Прямой эфир", en: "Live broadcast" };
  it.each([
    ["uk", "Прямий етер"],
    ["ru", "Прямой эфир"],
    ["en", "Live broadcast"],
    ["en-GB", "Live broadcast"],
    ["ru-UA", "Прямой эфир"],
    ["de", "Прямий етер"],
    ["", "Прямий етер"],
  ])("%j reads %s", (language, want) => {
    expect(localizedText(text, language)).toBe(want);
  });
});

describe("sortUpcomingByStart", () => {
  type Item = Pick<Video, "publishedAt" | "scheduledStartAt"> & { id: string };
  const item = (id: string, publishedAt: string, scheduledStartAt?: string): Item => ({ id, publishedAt, scheduledStartAt });

  it("puts the soonest start first, a stream without one by its publication time, and leaves the input alone", () => {
    const input = [
      item("late", "2026-01-01T00:00:00Z", "2026-03-10T18:00:00Z"),
      item("no start, published between", "2026-03-09T12:00:00+02:00"),
      item("soon", "2026-02-01T00:00:00Z", "2026-03-08T09:00:00Z"),
      item("same instant, other zone", "2026-02-01T00:00:00Z", "2026-03-10T20:00:00+02:00"),
    ];
    const copy = [...input];
    expect(sortUpcomingByStart(input).map((v) => v.id)).toEqual(["soon", "no start, published between", "late", "same instant, other zone"]);
    expect(input).toEqual(copy);
  });

  it("puts a time it cannot read last", () => {
    const input = [item("unreadable", "2026-01-01T00:00:00Z", "soon"), item("b", "2026-03-02T00:00:00Z"), item("a", "2026-03-01T00:00:00Z")];
    expect(sortUpcomingByStart(input).map((v) => v.id)).toEqual(["a", "b", "unreadable"]);
  });
});
