import { describe, expect, it } from "vitest";
import { RESOURCES } from "../i18n";
import { createI18n } from "../kit/createI18n";
import type { Follow } from "../library";
import { videoRecord } from "../testing/videoRecord";
import { listOnce, mergeFollowAnswers, noticesFor, type Finding, type Notice } from "./notices";

const i18n = createI18n(RESOURCES);
type Language = "uk" | "ru" | "en";
const inLanguage = (language: Language) => i18n.getFixedT(language);

const video = (id: string, channelTitle = "Надія ТБ") => videoRecord(id, { channelId: `ch-${channelTitle}`, channelTitle });
const names = (entries: Record<string, string>) => new Map(Object.entries(entries));
const follow = (slug: string, title: string): Follow => ({ kind: "person", slug, title });

describe("noticesFor", () => {
  it.each<[string, Finding, Language, Notice[]]>([
    ["nothing found", { kind: "favorites", started: [], fresh: [] }, "en", []],
    [
      "favourites: streams that went live, then one notice per fresh upload, newest first",
      { kind: "favorites", started: [video("s1", "Слово життя")], fresh: [video("u3"), video("u2", "Слово життя"), video("u1")] },
      "en",
      [
        { title: "Live now: Слово життя", body: "Title s1" },
        { title: "New video: Надія ТБ", body: "Title u3" },
        { title: "New video: Слово життя", body: "Title u2" },
        { title: "New video: Надія ТБ", body: "Title u1" },
      ],
    ],
    [
      "favourites: more than three uploads make one summary naming each channel once, after the streams",
      {
        kind: "favorites",
        started: [video("s1"), video("s2", "Слово життя")],
        fresh: [video("u4", "Слово життя"), video("u3"), video("u2", "Слово життя"), video("u1", "Hope Channel")],
      },
      "en",
      [
        { title: "Live now: Надія ТБ", body: "Title s1" },
        { title: "Live now: Слово життя", body: "Title s2" },
        { title: "New videos from favourite channels: 4", body: "Слово життя, Надія ТБ, Hope Channel" },
      ],
    ],
    [
      "favourites in Ukrainian",
      { kind: "favorites", started: [video("s1")], fresh: [video("u1"), video("u2"), video("u3"), video("u4")] },
      "uk",
      [
        { title: "В ефірі: Надія ТБ", body: "Title s1" },
        { title: "Нових відео з улюблених каналів: 4", body: "Надія ТБ" },
      ],
    ],
    [
      "follows: one notice per fresh video under the follow's name, the channel where none is known",
      { kind: "follows", fresh: [video("v2"), video("v1", "Слово життя")], names: names({ v2: "Olena Koval" }) },
      "en",
      [
        { title: "New video: Olena Koval", body: "Title v2" },
        { title: "New video: Слово життя", body: "Title v1" },
      ],
    ],
    [
      "follows: more than three make one summary naming each follow once",
      {
        kind: "follows",
        fresh: [video("v4"), video("v3"), video("v2"), video("v1")],
        names: names({ v4: "Olena Koval", v3: "Hope", v2: "Hope", v1: "Olena Koval" }),
      },
      "en",
      [{ title: "New videos from speakers and topics: 4", body: "Olena Koval, Hope" }],
    ],
    [
      "follows in Russian",
      { kind: "follows", fresh: [video("v1")], names: names({ v1: "Надежда" }) },
      "ru",
      [{ title: "Новое видео: Надежда", body: "Title v1" }],
    ],
    [
      "reminders: the streams starting, then those whose recording is available",
      { kind: "reminders", starting: [video("r1", "Слово життя")], finished: [video("r2"), video("r3")] },
      "en",
      [
        { title: "Starting soon: Слово життя", body: "Title r1" },
        { title: "Stream ended, recording available: Надія ТБ", body: "Title r2" },
        { title: "Stream ended, recording available: Надія ТБ", body: "Title r3" },
      ],
    ],
    [
      "reminders in Ukrainian: four starting streams still make four notices",
      { kind: "reminders", starting: [video("r1"), video("r2"), video("r3"), video("r4")], finished: [] },
      "uk",
      ["r1", "r2", "r3", "r4"].map((id) => ({ title: "Починається ефір: Надія ТБ", body: `Title ${id}` })),
    ],
  ])("%s", (_name, finding, language, want) => {
    expect(noticesFor(finding, inLanguage(language))).toEqual(want);
  });

  it("sums up 5000 uploads from 300 channels in one notice", () => {
    const fresh = Array.from({ length: 5000 }, (_, n) => video(`v${n}`, `Channel ${n % 300}`));
    const notices = noticesFor({ kind: "favorites", started: [], fresh }, inLanguage("en"));
    expect(notices).toHaveLength(1);
    expect(notices[0]!.title).toBe("New videos from favourite channels: 5000");
    expect(notices[0]!.body.split(", ")).toHaveLength(300);
  });
});

describe("mergeFollowAnswers", () => {
  it.each<[string, Follow[], string[][], string[], Record<string, string>]>([
    ["no follows", [], [], [], {}],
    [
      "answers in follow order, each video once, credited to the first follow that returned it",
      [follow("olena", "Olena Koval"), follow("hope", "Hope")],
      [
        ["both", "olena-only"],
        ["hope-only", "both"],
      ],
      ["both", "olena-only", "hope-only"],
      { both: "Olena Koval", "olena-only": "Olena Koval", "hope-only": "Hope" },
    ],
    ["a follow without a title lends the channel's", [follow("x", "")], [["v1"]], ["v1"], { v1: "Надія ТБ" }],
    ["a follow without an answer adds nothing", [follow("a", "A"), follow("b", "B")], [["v1"]], ["v1"], { v1: "A" }],
  ])("%s", (_name, follows, answers, wantIds, wantNames) => {
    const merged = mergeFollowAnswers(
      follows,
      answers.map((ids) => ids.map((id) => video(id))),
    );
    expect(merged.videos.map((entry) => entry.id)).toEqual(wantIds);
    expect(Object.fromEntries(merged.names)).toEqual(wantNames);
  });
});

describe("listOnce", () => {
  it("joins the distinct texts in order of first appearance", () => {
    expect(listOnce(["B", "A", "B", "C", "A"])).toBe("B, A, C");
  });
});
