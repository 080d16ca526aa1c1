// The three pollers under the real providers, with fake timers, against the
// fixture catalogue API through the real HTTP client: when they poll, what
// they store, what switches them off, and which videos they announce. The
// wording is noticesFor's (notices.test.ts). Notifications are read from the
// browser's notification interface, the road showNotification takes outside
// the desktop host.
import { act } from "@testing-library/react";
import { useEffect } from "react";
import { afterAll, afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { VideoDetail } from "../catalogue";
import { RESOURCES } from "../i18n";
import { createI18n } from "../kit/createI18n";
import { toggleFollow, useLibraryActions, type LibraryActions } from "../library";
import type { Settings } from "../kit/settings";
import { useSettings } from "../kit/SettingsProvider";
import { clearStored } from "../kit/storage";
import { fixtureCatalogue } from "../testing/fixtureCatalogue";
import { installMatchMedia } from "../testing/matchMedia";
import { renderWithProviders } from "../testing/providers";
import { noticesFor, type Finding } from "./notices";
import { useFavoriteChannelNotifier } from "./useFavoriteChannelNotifier";
import { useFollowNotifier } from "./useFollowNotifier";
import { useReminderNotifier } from "./useReminderNotifier";

vi.mock("../catalogue/catalogue", () => import("../testing/fixtureCatalogue").then((module) => module.fixtureCatalogueModule()));

// Waits below are real and generous, for a busy machine.
vi.setConfig({ testTimeout: 30_000 });

const server = () => fixtureCatalogue.server;
const realSetTimeout = globalThis.setTimeout;
const HOUR_MS = 3_600_000;
const DAY_MS = 24 * HOUR_MS;

const FAVORITE_UPLOADS = "/v1/videos?withinHours=48&upcoming=0&limit=100";
const FAVORITE_LIVE = "/v1/videos?live=live&limit=50";
const followUrl = (slug: string) => `/v1/videos?tag=${slug}&withinHours=48&upcoming=0&limit=20`;

const OLENA = { kind: "person" as const, slug: "olena-koval", title: "Olena Koval" };
const HOPE = { kind: "topic" as const, slug: "hope", title: "Hope" };
const tagOf = (follow: typeof OLENA | typeof HOPE) => ({ slug: follow.slug, title: follow.title, kind: follow.kind });

interface Shown {
  title: string;
  body: string | undefined;
}
let shown: Shown[] = [];

// The pollers run in English here.
const english = createI18n(RESOURCES).getFixedT("en");
/** What the page shows for a finding, as sent. */
const said = (finding: Finding): Shown[] => noticesFor(finding, english);

let controls: { update(partial: Partial<Settings>): void; library: LibraryActions } | null = null;

/** The layout's three hooks, in its order, and a handle on the settings and library. */
function Notifiers() {
  useFavoriteChannelNotifier();
  useFollowNotifier();
  useReminderNotifier();
  const { update } = useSettings();
  const library = useLibraryActions();
  useEffect(() => {
    controls = { update, library };
  });
  return null;
}

let start = 0;

function renderNotifiers({ notifications = {}, library = {} }: { notifications?: Partial<Settings["notifications"]>; library?: Record<string, unknown> } = {}) {
  const view = renderWithProviders(<Notifiers />, {
    settings: { uiLanguage: "en", notifications: { newVideos: false, live: false, tags: false, ...notifications } },
    library,
  });
  start = Date.now();
  answered = 0;
  return view;
}

/** Moves the fake clock to `ms` after the notifiers were rendered, running every timer on the way. */
async function advanceTo(ms: number) {
  await act(() => vi.advanceTimersByTimeAsync(start + ms - Date.now()));
}

/** Waits, in real time, for `check` to give something. */
async function until<T>(check: () => T | null | undefined | false, what: string): Promise<T> {
  const end = performance.now() + 20_000;
  for (;;) {
    const value = check();
    if (value) return value;
    if (performance.now() > end) throw new Error(`timed out waiting for ${what}`);
    await act(() => new Promise<void>((resolve) => realSetTimeout(resolve, 5)));
  }
}

const storedText = (key: string) => localStorage.getItem(`vm.${key}`);
function stored(key: string): unknown {
  try {
    return JSON.parse(storedText(key) ?? "null");
  } catch {
    return null;
  }
}
const urls = () => server().requests.map((request) => request.url);

// Requests whose whole answer (or failure) has reached the page. What a run
// does after that takes no more I/O, so it is over one task later.
let answered = 0;
const realFetch = globalThis.fetch;
async function countingFetch(input: RequestInfo | URL, init?: RequestInit): Promise<Response> {
  try {
    const response = await realFetch(input, init);
    const body = await response.text();
    return new Response(body, { status: response.status, headers: response.headers });
  } finally {
    answered += 1;
  }
}

/** Waits until `count` requests were answered since the render, and the runs that made them are over. */
async function runsOver(count: number) {
  await until(() => answered >= count, `${count} answered requests`);
  await act(() => new Promise<void>((resolve) => realSetTimeout(resolve, 0)));
}

/** Lays the stored state down again as an equal text of another spelling: a run that writes it shows. */
function respell(key: string) {
  const text = JSON.stringify(stored(key), null, 1);
  localStorage.setItem(`vm.${key}`, text);
  return text;
}

function upload(minutesAfterStart: number, fields: Partial<VideoDetail> = {}): VideoDetail {
  return server().addVideo({ publishedAt: new Date(start + minutesAfterStart * 60_000).toISOString(), ...fields });
}

beforeEach(() => {
  installMatchMedia();
  shown = [];
  vi.stubGlobal(
    "Notification",
    class {
      static permission = "granted";
      constructor(title: string, options?: NotificationOptions) {
        shown.push({ title, body: options?.body });
      }
    },
  );
  vi.stubGlobal("fetch", countingFetch);
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "setInterval", "clearInterval", "Date"] });
});

afterEach(() => {
  // Unfollows everyone, in the follows store as well.
  clearStored();
  vi.useRealTimers();
  vi.unstubAllGlobals();
  fixtureCatalogue.demo = false;
  controls = null;
  server().reset();
});
afterAll(() => server().close());

describe("favourite-channel notifier", () => {
  it("records at 5 s, then announces the favourites' streams that went live and their fresh uploads, every 10 minutes", async () => {
    renderNotifiers({
      notifications: { newVideos: true, live: true },
      library: { favoriteChannels: [{ id: "ch-1", at: 1 }, { id: "ch-2", at: 1 }] },
    });
    await advanceTo(4999);
    expect(urls()).toEqual([]);
    await advanceTo(5000);
    const first = await until(() => stored("notify.v1"), "the first state");
    expect(first).toEqual({ since: start + 5000, seen: ["vid-001", "vid-020"] });
    expect(urls().sort()).toEqual([FAVORITE_LIVE, FAVORITE_UPLOADS].sort());
    expect(shown).toEqual([]);

    await advanceTo(60_000);
    const stream = upload(1, { liveStatus: "live", channelId: "ch-1", title: "Evening service" });
    const fresh = [upload(2, { channelId: "ch-1" }), upload(3, { channelId: "ch-2" }), upload(4, { channelId: "ch-1" }), upload(5, { channelId: "ch-2" })];
    upload(6, { channelId: "ch-3" });
    await advanceTo(599_999);
    expect(urls()).toHaveLength(2);
    await advanceTo(600_000);
    await until(() => shown.length === 2, "two notifications");
    // The stream, then one summary of the fresh uploads, newest first.
    expect(shown).toEqual(said({ kind: "favorites", started: [stream], fresh: [...fresh].reverse() }));
    expect(stored("notify.v1")).toEqual({ since: start + 5000, seen: [stream.id, ...fresh.map((video) => video.id).reverse(), "vid-001", "vid-020"] });

    await advanceTo(1_199_999);
    expect(urls()).toHaveLength(4);
    await advanceTo(1_200_000);
    await until(() => urls().length === 6, "the run at 20 minutes");
  });

  it("restarts when the favourites change, and with none still polls and writes but finds nothing", async () => {
    renderNotifiers({ notifications: { newVideos: true }, library: { favoriteChannels: [{ id: "ch-4", at: 1 }] } });
    await advanceTo(5000);
    await until(() => stored("notify.v1"), "the first state");
    expect(urls()).toEqual([FAVORITE_UPLOADS]);
    await advanceTo(60_000);

    act(() => controls!.library.toggleFavoriteChannel("ch-4"));
    upload(1, { channelId: "ch-4" });
    const spelled = respell("notify.v1");
    await advanceTo(65_000);
    await runsOver(2);
    expect(urls()[1]).toBe(FAVORITE_UPLOADS);
    expect(storedText("notify.v1")).not.toBe(spelled);
    expect(JSON.parse(storedText("notify.v1")!)).toEqual(JSON.parse(spelled));
    expect(shown).toEqual([]);
  });

  it("starts afresh after both switches were off, writing null meanwhile", async () => {
    renderNotifiers({ notifications: { newVideos: true }, library: { favoriteChannels: [{ id: "ch-1", at: 1 }] } });
    await advanceTo(5000);
    await until(() => stored("notify.v1"), "the first state");
    act(() => controls!.update({ notifications: { newVideos: false, live: false, tags: false } }));
    expect(storedText("notify.v1")).toBe("null");

    await advanceTo(60_000);
    upload(1, { channelId: "ch-1" });
    act(() => controls!.update({ notifications: { newVideos: true, live: false, tags: false } }));
    await advanceTo(65_000);
    // A first run again: the upload published before it is never announced.
    expect(await until(() => stored("notify.v1"), "the new first state")).toMatchObject({ since: start + 65_000 });
    await advanceTo(665_000);
    await runsOver(3);
    expect(shown).toEqual([]);
  });

  it("announces the streams live at the next run when the live switch joins", async () => {
    renderNotifiers({ notifications: { newVideos: true }, library: { favoriteChannels: [{ id: "ch-1", at: 1 }] } });
    await advanceTo(5000);
    const first = await until(() => stored("notify.v1"), "the first state");
    act(() => controls!.update({ notifications: { newVideos: true, live: true, tags: false } }));
    await advanceTo(10_000);
    await until(() => shown.length === 1, "the stream");
    expect(shown).toEqual(said({ kind: "favorites", started: [server().data.videos[0]!], fresh: [] }));
    expect(stored("notify.v1")).toEqual({ since: (first as { since: number }).since, seen: ["vid-001"] });
  });
});

describe("follow notifier", () => {
  it("asks for every follow's videos at each run and announces the fresh ones under the follow that found them", async () => {
    act(() => {
      toggleFollow(OLENA);
      toggleFollow(HOPE);
    });
    renderNotifiers({ notifications: { tags: true } });
    await advanceTo(5000);
    await until(() => stored("notify.tags.v1"), "the first state");
    expect(urls().sort()).toEqual([followUrl("hope"), followUrl("olena-koval")]);

    await advanceTo(60_000);
    const both = upload(1, { title: "Both", tags: [tagOf(OLENA), tagOf(HOPE)] });
    const hope = upload(2, { title: "Hope only", tags: [tagOf(HOPE)] });
    const olena = upload(3, { title: "Olena only", tags: [tagOf(OLENA)] });
    await advanceTo(600_000);
    await until(() => shown.length === 3, "three notifications");
    const names = new Map([
      [both.id, OLENA.title],
      [hope.id, HOPE.title],
      [olena.id, OLENA.title],
    ]);
    expect(shown).toEqual(said({ kind: "follows", fresh: [olena, hope, both], names }));
    expect(urls().slice(2).sort()).toEqual([followUrl("hope"), followUrl("olena-koval")]);
  });

  it("runs only while someone is followed, and starts afresh when the last follow goes", async () => {
    renderNotifiers({ notifications: { tags: true } });
    await advanceTo(700_000);
    expect(urls()).toEqual([]);
    act(() => toggleFollow(OLENA));
    await advanceTo(705_000);
    await until(() => stored("notify.tags.v1"), "the first state");
    act(() => toggleFollow(OLENA));
    expect(storedText("notify.tags.v1")).toBe("null");
    await advanceTo(2_000_000);
    expect(urls()).toEqual([followUrl("olena-koval")]);
  });
  it("announces a video once although the follows' answers hold more videos than it remembers", async () => {
    // 30 busy follows: 20 videos each in the last 48 hours, 600 in all.
    const follows = Array.from({ length: 30 }, (_, n) => ({ kind: "topic" as const, slug: `busy-${n}`, title: `Busy ${n}` }));
    act(() => follows.forEach((follow) => toggleFollow(follow)));
    renderNotifiers({ notifications: { tags: true } });
    await advanceTo(5000);
    await until(() => stored("notify.tags.v1"), "the first state");
    follows.forEach((follow, f) => {
      for (let n = 0; n < 20; n++) upload(1 + (f * 20 + n) / 100, { tags: [tagOf(follow)] });
    });

    for (const run of [1, 2, 3, 4]) {
      await advanceTo(run * 600_000);
      await runsOver(30 * (run + 1));
    }
    expect(shown).toHaveLength(1);
    expect(shown[0]!.title).toMatch(/^New videos from speakers and topics: /);
  });
});

describe("reminder checker", () => {
  it("announces starting and finished streams at 5 s and every minute, drops them and old missing ones", async () => {
    const now = Date.now();
    renderNotifiers({
      library: {
        reminders: [
          { id: "vid-001", at: now },
          { id: "vid-008", at: now },
          { id: "vid-002", at: now },
          { id: "ghost", at: now - 15 * DAY_MS },
          { id: "recent-ghost", at: now - DAY_MS },
        ],
      },
    });
    await advanceTo(5000);
    await until(() => shown.length === 2, "two notifications");
    const { videos } = server().data;
    expect(shown).toEqual(said({ kind: "reminders", starting: [videos[0]!], finished: [videos[7]!] }));
    await until(() => (stored("library.v1") as { reminders: unknown[] }).reminders.length === 2, "the reminders dropped");
    expect(stored("library.v1")).toMatchObject({ reminders: [{ id: "vid-002" }, { id: "recent-ghost" }] });
    expect(urls()).toEqual(["/v1/videos?ids=vid-001%2Cvid-008%2Cvid-002%2Cghost%2Crecent-ghost&limit=50"]);

    // The drop restarts the checker (the clock still reads 5 s): 5 s later, then every minute.
    await advanceTo(10_000);
    await until(() => urls().length === 2, "the check after the drop");
    expect(urls()[1]).toBe("/v1/videos?ids=vid-002%2Crecent-ghost&limit=50");
    await advanceTo(64_999);
    expect(urls()).toHaveLength(2);
    await advanceTo(65_000);
    await until(() => urls().length === 3, "the check a minute later");
    await runsOver(3);

    // A new reminder brings the next check 5 s later.
    act(() => controls!.library.toggleReminder("vid-003"));
    await advanceTo(69_999);
    expect(urls()).toHaveLength(3);
    await advanceTo(70_000);
    await until(() => urls().length === 4, "the check after the new reminder");
    expect(urls()[3]).toBe("/v1/videos?ids=vid-003%2Cvid-002%2Crecent-ghost&limit=50");
  });

  it("looks 120 reminders up in pieces of 50, 50 and 20, and a video in any piece counts", async () => {
    const now = Date.now();
    const ids = Array.from({ length: 120 }, (_, n) => (n % 3 === 0 ? `vid-${String(1 + (n % 60)).padStart(3, "0")}` : `ghost-${n}`));
    // The live first video stands last, in the third piece.
    ids[119] = "vid-001";
    ids[0] = "ghost-0";
    renderNotifiers({ library: { reminders: ids.map((id) => ({ id, at: now - 20 * DAY_MS })) } });
    await advanceTo(5000);
    await until(() => (stored("library.v1") as { reminders: unknown[] }).reminders.length < 120, "the reminders dropped");
    // Sent in parallel, so they may arrive in any order.
    const pieces = urls().map((url) => new URLSearchParams(url.split("?")[1]).get("ids")!.split(","));
    pieces.sort((a, b) => ids.indexOf(a[0]!) - ids.indexOf(b[0]!));
    expect(pieces).toEqual([ids.slice(0, 50), ids.slice(50, 100), ids.slice(100)]);
    const kept = (stored("library.v1") as { reminders: Array<{ id: string }> }).reminders.map((entry) => entry.id);
    // Only upcoming streams starting later stay; every missing one was old enough to go.
    expect(kept.every((id) => id === "vid-002" || id === "vid-003")).toBe(true);
    expect(shown.map((entry) => entry.body)).toContain(server().data.videos[0]!.title);
  });
});

describe("what stops the pollers", () => {
  it("with the demo catalogue none of them requests anything or writes a state but null when switched off", async () => {
    fixtureCatalogue.demo = true;
    act(() => toggleFollow(OLENA));
    renderNotifiers({
      notifications: { newVideos: true, live: true, tags: true },
      library: { favoriteChannels: [{ id: "ch-1", at: 1 }], reminders: [{ id: "vid-001", at: 1 }] },
    });
    await advanceTo(1_300_000);
    expect(urls()).toEqual([]);
    expect([storedText("notify.v1"), storedText("notify.tags.v1")]).toEqual([null, null]);
    act(() => controls!.update({ notifications: { newVideos: false, live: false, tags: false } }));
    expect([storedText("notify.v1"), storedText("notify.tags.v1")]).toEqual(["null", "null"]);
  });

  it("a failing request leaves the state as it was, and the next period tries again", async () => {
    renderNotifiers({ notifications: { newVideos: true, live: true }, library: { favoriteChannels: [{ id: "ch-1", at: 1 }] } });
    await advanceTo(5000);
    await until(() => stored("notify.v1"), "the first state");
    const state = respell("notify.v1");
    await advanceTo(60_000);
    const late = upload(1, { channelId: "ch-1", title: "After the failures" });
    // Each run asks twice: uploads and live streams.
    for (const [ms, fault, requests] of [[600_000, { kind: "error", status: 503 }, 4], [1_200_000, { kind: "drop" }, 6]] as const) {
      server().fault({ path: "/v1/videos", fault, times: 1 });
      await advanceTo(ms);
      await runsOver(requests);
      expect(storedText("notify.v1")).toBe(state);
      expect(shown).toEqual([]);
    }
    await advanceTo(1_800_000);
    await until(() => shown.length === 1, "the notification");
    expect(shown).toEqual(said({ kind: "favorites", started: [], fresh: [late] }));
  });

  it("a run whose answer comes after its poller stopped, or after all data was cleared, is discarded", async () => {
    renderNotifiers({ notifications: { newVideos: true }, library: { favoriteChannels: [{ id: "ch-1", at: 1 }] } });
    await advanceTo(5000);
    await until(() => stored("notify.v1"), "the first state");
    await advanceTo(60_000);
    upload(1, { channelId: "ch-1" });

    server().fault({ path: "/v1/videos", fault: { kind: "slow", ms: 1000 }, times: 1 });
    await advanceTo(600_000);
    await until(() => urls().length === 2, "the slow request");
    act(() => controls!.update({ notifications: { newVideos: false, live: false, tags: false } }));
    expect(storedText("notify.v1")).toBe("null");
    await advanceTo(601_000);
    await runsOver(2);
    expect(storedText("notify.v1")).toBe("null");

    act(() => controls!.update({ notifications: { newVideos: true, live: false, tags: false } }));
    await advanceTo(606_000);
    await until(() => stored("notify.v1"), "the new first state");
    await advanceTo(660_000);
    upload(11, { channelId: "ch-1" });
    server().fault({ path: "/v1/videos", fault: { kind: "slow", ms: 1000 }, times: 1 });
    await advanceTo(1_206_000);
    await until(() => urls().length === 4, "the second slow request");
    act(() => clearStored());
    await advanceTo(1_207_000);
    await runsOver(4);
    expect(storedText("notify.v1")).toBeNull();
    expect(shown).toEqual([]);
    // The poller goes on: its next run starts again from nothing.
    await advanceTo(1_806_000);
    expect(await until(() => stored("notify.v1"), "the state after the clear")).toMatchObject({ since: start + 1_806_000 });
  });
});

describe("a notification that cannot be shown", () => {
  it("is lost, and the pollers go on", async () => {
    renderNotifiers({ notifications: { newVideos: true }, library: { favoriteChannels: [{ id: "ch-1", at: 1 }] } });
    await advanceTo(5000);
    await until(() => stored("notify.v1"), "the first state");
    await advanceTo(60_000);
    const lost = upload(1, { channelId: "ch-1", title: "Lost" });
    // The system takes the permission back: creating a notification throws.
    vi.stubGlobal(
      "Notification",
      class {
        static permission = "granted";
        constructor() {
          throw new TypeError("Notifications are not allowed");
        }
      },
    );
    await advanceTo(600_000);
    await until(() => (stored("notify.v1") as { seen: string[] }).seen.includes(lost.id), "the state of the run");
    vi.stubGlobal(
      "Notification",
      class {
        static permission = "granted";
        constructor(title: string, options?: NotificationOptions) {
          shown.push({ title, body: options?.body });
        }
      },
    );
    await advanceTo(660_000);
    const next = upload(12, { channelId: "ch-1", title: "Shown" });
    await advanceTo(1_200_000);
    await until(() => shown.length === 1, "the next notification");
    expect(shown).toEqual(said({ kind: "favorites", started: [], fresh: [next] }));
  });
});

describe("hostile answers and stored values", () => {
  it("sums up a huge answer in one notification and keeps 500 seen ids", async () => {
    renderNotifiers({ notifications: { newVideos: true }, library: { favoriteChannels: [{ id: "ch-1", at: 1 }] } });
    await advanceTo(5000);
    await until(() => stored("notify.v1"), "the first state");
    const items = Array.from({ length: 5000 }, (_, n) => ({
      ...server().data.videos[6]!,
      id: `huge-${n}`,
      channelTitle: `Channel ${n % 300} ${"x".repeat(n % 50)}`,
      publishedAt: new Date(start + 60_000 + n).toISOString(),
    }));
    server().fault({ path: "/v1/videos", fault: { kind: "json", body: { items, nextCursor: null } }, times: 1 });
    await advanceTo(600_000);
    await until(() => shown.length === 1, "the summary");
    const state = stored("notify.v1") as { seen: string[] };
    expect(state.seen).toHaveLength(500);
    expect(state.seen[0]).toBe("huge-4999");
  });

  it.each<[string, string]>([
    ["100,000 seen ids", JSON.stringify({ since: 1, seen: Array.from({ length: 100_000 }, (_, n) => `id-${n}`) })],
    ["a seen list of numbers", JSON.stringify({ since: 1, seen: [1, 2, 3] })],
  ])("reads a stored state of %s back normalised", async (_name, text) => {
    localStorage.setItem("vm.notify.v1", text);
    renderNotifiers({ notifications: { newVideos: true }, library: { favoriteChannels: [{ id: "ch-1", at: 1 }] } });
    await advanceTo(5000);
    await until(() => storedText("notify.v1") !== text, "the state written back");
    const state = stored("notify.v1") as { since: number; seen: unknown[] };
    expect(state.since).toBe(1);
    expect(state.seen.length).toBeLessThanOrEqual(500);
    expect(state.seen.every((id) => typeof id === "string")).toBe(true);
  });

  it.each(["null", "[1,2]", '"since"', '{"since":"5","seen":[]}', "{not json"])("takes a stored %s as no state: the run only records", async (text) => {
    localStorage.setItem("vm.notify.v1", text);
    renderNotifiers({ notifications: { newVideos: true }, library: { favoriteChannels: [{ id: "ch-1", at: 1 }] } });
    await advanceTo(5000);
    await until(() => storedText("notify.v1") !== text, "the first state");
    expect(stored("notify.v1")).toEqual({ since: start + 5000, seen: [] });
    expect(shown).toEqual([]);
  });
});
