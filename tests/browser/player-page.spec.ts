// The player page in a real cross-origin frame of a test-only host page on a
// third origin, driving the YouTube API stand-in on a fourth.
import { expect, test, type Page } from "@playwright/test";
import { startPlayerPageServer } from "../fixtures/player-page-server.mjs";
import {
  HOST_ORIGIN,
  PLAYER_ORIGIN,
  SETTLE,
  STRANGER_ORIGIN,
  newVideoId,
  openPlayer,
  openReadyPlayer,
  type Report,
} from "./playerPageHost";

const state = (code: number, time: number, duration = 600): Report => ({
  source: "vm-player",
  type: "state",
  data: { state: code, time, duration },
});
const progress = (time: number, duration = 600): Report => ({ source: "vm-player", type: "progress", data: { time, duration } });
const rate = (value: number): Report => ({ source: "vm-player", type: "rate", data: { rate: value } });

test.describe("commands from the application", () => {
  test("play, pause and toggle drive the player, and each state is reported with the position", async ({ page }) => {
    const player = await openReadyPlayer(page, { query: `v=${newVideoId()}&start=7&fs=0` });
    const steps: [string, Report[], number][] = [
      ["play", [state(3, 7), state(1, 7)], 1],
      ["pause", [state(2, 7)], 2],
      ["toggle", [state(3, 7), state(1, 7)], 1],
      ["toggle", [state(2, 7)], 2],
    ];
    let seen = 1;
    for (const [cmd, reports, standInState] of steps) {
      await player.command(cmd);
      expect(await player.reportsAfter(seen, reports.length), cmd).toEqual(reports);
      expect((await player.standIn())!.state, cmd).toBe(standInState);
      seen += reports.length;
    }
  });

  test("seek and seekBy move the player within the video, and the new position is reported at once", async ({ page }) => {
    const player = await openReadyPlayer(page, { query: `v=${newVideoId()}&start=30&fs=0` });
    const steps: [string, Record<string, unknown>, number][] = [
      ["seekBy", { delta: 10 }, 40],
      ["seekBy", { delta: -5 }, 35],
      ["seek", { time: 42.5 }, 42.5],
      ["seek", { time: 9999 }, 600],
      ["seekBy", { delta: 10 }, 600],
      ["seek", { time: -3 }, 0],
      ["seekBy", { delta: -10 }, 0],
      ["seek", { time: 12 }, 12],
    ];
    let seen = 1;
    for (const [cmd, fields, to] of steps) {
      await player.command(cmd, fields);
      expect(await player.reportsAfter(seen++, 1), `${cmd} ${JSON.stringify(fields)}`).toEqual([progress(to)]);
      expect((await player.standIn())!.time).toBe(to);
    }
    // Without a number there is nothing to seek to.
    const unusable: [string, Record<string, unknown>][] = [
      ["seek", { time: "20" }],
      ["seek", { time: null }],
      ["seek", {}],
      ["seekBy", { delta: "5" }],
    ];
    for (const [cmd, fields] of unusable) await player.command(cmd, fields);
    await player.settle();
    await player.flushReports();
    expect(await player.reports()).toHaveLength(seen);
    expect((await player.standIn())!.time).toBe(12);
  });

  test("rate sets the nearest rate the player has and reports what it applied", async ({ page }) => {
    const player = await openReadyPlayer(page);
    const steps: [Record<string, unknown>, number][] = [
      [{ rate: 1.5 }, 1.5],
      [{ rate: 1.3 }, 1.25],
      [{ rate: 9 }, 2],
      [{ rate: 0.1 }, 0.25],
    ];
    let seen = 1;
    for (const [fields, applied] of steps) {
      await player.command("rate", fields);
      expect(await player.reportsAfter(seen++, 1), JSON.stringify(fields)).toEqual([rate(applied)]);
      expect((await player.standIn())!.rate).toBe(applied);
    }
    // A rate the player already has, or no number at all, changes nothing.
    await player.command("rate", { rate: 0.25 });
    await player.command("rate", { rate: "fast" });
    await player.command("rate", { rate: null });
    await player.settle();
    await player.flushReports();
    expect(await player.reports()).toHaveLength(seen);
    expect((await player.standIn())!.rate).toBe(0.25);
    // A rate picked in the player's own menu is reported too.
    await player.standInDoes("pickRate", 0.75);
    expect(await player.reportsAfter(seen, 1)).toEqual([rate(0.75)]);
  });

  test("toggleMute mutes and unmutes", async ({ page }) => {
    const player = await openReadyPlayer(page);
    for (const muted of [true, false, true]) {
      await player.command("toggleMute");
      await expect.poll(async () => (await player.standIn())!.muted).toBe(muted);
    }
  });

  test("fade scales the volume the player had when the fade began; fadeReset gives it back", async ({ page }) => {
    const player = await openReadyPlayer(page, { video: { volume: 80 } });
    const steps: [string, Record<string, unknown>, number][] = [
      ["fade", { level: 1 }, 80],
      ["fade", { level: 0.5 }, 40],
      ["fade", { level: 0.25 }, 20],
      ["fade", { level: 0 }, 0],
      ["fadeReset", {}, 80],
      ["fadeReset", {}, 80],
      ["fade", { level: 0.55 }, 44],
      ["fade", { level: 7 }, 80],
      ["fade", { level: -1 }, 0],
      ["fade", { level: "low" }, 0],
      ["fadeReset", {}, 80],
    ];
    for (const [cmd, fields, volume] of steps) {
      await player.command(cmd, fields);
      await player.settle();
      expect((await player.standIn())!.volume, `${cmd} ${JSON.stringify(fields)}`).toBe(volume);
    }
  });
});

test.describe("who may command the page", () => {
  // Each sender posts "play" and then the marker the page's test listener
  // waits for; the parent then seeks, so the first report after "ready" is
  // the seek's unless the ignored "play" got through.
  const play = { target: "vm-player", cmd: "play" };
  const senders: { name: string; send(page: Page): Promise<void> }[] = [
    {
      name: "the parent, without the tag",
      send: (page) => postFrom(page, "self", { cmd: "play" }),
    },
    {
      name: "the parent, with another tag",
      send: (page) => postFrom(page, "self", { target: "vm-other", cmd: "play" }),
    },
    {
      name: "the parent, with the tag nested",
      send: (page) => postFrom(page, "self", { target: "vm-player", command: { cmd: "play" } }),
    },
    {
      name: "a sibling frame of the parent's origin",
      send: async (page) => {
        await page.evaluate(() => {
          const sibling = document.createElement("iframe");
          sibling.name = "sibling";
          document.body.append(sibling);
        });
        await postFrom(page, "sibling", play);
      },
    },
    {
      name: "a frame of another origin inside the parent",
      send: async (page) => {
        await page.evaluate((src) => {
          const stranger = document.createElement("iframe");
          stranger.name = "stranger";
          stranger.src = src;
          document.body.append(stranger);
        }, `${STRANGER_ORIGIN}/`);
        await expect.poll(() => page.frame({ name: "stranger" })?.url()).toContain(STRANGER_ORIGIN);
        await postFrom(page, "stranger", play);
      },
    },
    {
      name: "a popup of the parent's origin",
      send: async (page) => {
        const [popup] = await Promise.all([page.waitForEvent("popup"), page.evaluate(() => void open("/", "_blank"))]);
        await popup.waitForLoadState();
        await popup.evaluate(
          ([message, origin, marker]) => {
            const target = (opener as Window).frames[0]!;
            target.postMessage(message, origin);
            target.postMessage(marker, origin);
          },
          [play, PLAYER_ORIGIN, SETTLE] as const,
        );
      },
    },
  ];

  for (const { name, send } of senders) {
    test(`ignores "play" from ${name}`, async ({ page }) => {
      const player = await openReadyPlayer(page, { query: `v=${newVideoId()}&start=5&fs=0` });
      const handled = await player.awaitSettle();
      await send(page);
      await handled();
      expect((await player.standIn())!.state).toBe(5);
      await player.command("seek", { time: 42 });
      expect(await player.reportsAfter(1, 1)).toEqual([progress(42)]);
      expect((await player.standIn())!.state).toBe(5);
    });
  }

  test("a parent of an unknown origin gets no reports and is not obeyed, even where the page's headers are missing", async ({ page }) => {
    const player = await openPlayer(page, { host: STRANGER_ORIGIN, page: `${PLAYER_ORIGIN}/without-headers/` });
    await expect.poll(async () => (await player.standIn())?.ready).toBe(true);
    await player.command("play");
    await player.settle();
    expect((await player.standIn())!.state).toBe(5);
    await player.flushReports();
    expect(await player.received()).toEqual([{ origin: PLAYER_ORIGIN, fromPlayer: true, data: "flushed" }]);
  });

  test("a page of an unknown origin cannot frame it", async ({ page }) => {
    const videoId = newVideoId();
    await page.goto(`${STRANGER_ORIGIN}/?player=${encodeURIComponent(`${PLAYER_ORIGIN}/?v=${videoId}&start=0&fs=0`)}`);
    const frame = await (await page.waitForSelector("#player")).contentFrame();
    await expect.poll(() => frame!.url()).toMatch(/^chrome-error:/);
  });

  test("reports come from the player frame, from the player origin, tagged", async ({ page }) => {
    const player = await openReadyPlayer(page);
    await player.command("play");
    await player.waitForReports("state", 2);
    for (const message of await player.received()) {
      expect(message).toMatchObject({ origin: PLAYER_ORIGIN, fromPlayer: true, data: { source: "vm-player" } });
    }
  });
});

/** Posts `message` and then the settle marker to the player frame from a frame of the host page. */
async function postFrom(page: Page, frameName: string, message: unknown) {
  const frame = frameName === "self" ? page.mainFrame() : page.frame({ name: frameName })!;
  await frame.evaluate(
    ([m, origin, marker]) => {
      // The player frame is the host page's first frame.
      const player = (window === parent ? window : parent).frames[0]!;
      player.postMessage(m, origin);
      player.postMessage(marker, origin);
    },
    [message, PLAYER_ORIGIN, SETTLE] as const,
  );
}

test.describe("what the page reports", () => {
  test("progress follows the player's clock while it plays, at its rate, and stops when it does not", async ({ page }) => {
    const player = await openReadyPlayer(page, { query: `v=${newVideoId()}&start=10&fs=0` });
    await player.command("play");
    await player.waitForReports("state", 2);
    await page.clock.runFor(3000);
    expect((await player.waitForReports("progress", 3)).map((r) => r.data!.time)).toEqual([11, 12, 13]);

    await player.command("rate", { rate: 2 });
    await player.waitForReports("rate");
    await page.clock.runFor(2000);
    expect((await player.waitForReports("progress", 5)).map((r) => r.data!.time).slice(3)).toEqual([15, 17]);

    await player.standInDoes("stall");
    await player.waitForReports("state", 3);
    await page.clock.runFor(3000);
    await player.standInDoes("resume");
    await page.clock.runFor(1000);
    expect((await player.waitForReports("progress", 6)).map((r) => r.data!.time).slice(5)).toEqual([19]);

    await player.command("pause");
    await player.waitForReports("state", 5);
    await page.clock.runFor(5000);
    await player.flushReports();
    const reports = await player.reports();
    expect(reports.filter((r) => r.type === "state").map((r) => r.data!.state)).toEqual([3, 1, 3, 1, 2]);
    expect(reports.filter((r) => r.type === "progress")).toHaveLength(6);
  });

  test("the end of the video is state 0 at its duration, and progress stops", async ({ page }) => {
    const player = await openReadyPlayer(page, { video: { duration: 4 } });
    await player.command("play");
    await player.waitForReports("state", 2);
    await page.clock.runFor(6000);
    const states = await player.waitForReports("state", 3);
    expect(states.at(-1)).toEqual(state(0, 4, 4));
    await player.flushReports();
    expect((await player.reports()).filter((r) => r.type === "progress").map((r) => r.data!.time)).toEqual([1, 2, 3]);
  });

  for (const code of [2, 5, 100, 101, 150]) {
    test(`a player error ${code} is reported as "error" and the page shows its error view`, async ({ page }) => {
      const player = await openPlayer(page, { video: { error: code } });
      await player.waitForReports("error");
      await expect(player.errorView()).toBeVisible();
      await expect(player.errorView()).toHaveText("This video can't be watched in the app");
    });
  }

  test("an error while playing stops the progress reports", async ({ page }) => {
    const player = await openReadyPlayer(page);
    await player.command("play");
    await player.waitForReports("state", 2);
    await page.clock.runFor(1000);
    await player.waitForReports("progress");
    await player.standInDoes("fail", 5);
    await player.waitForReports("error");
    await page.clock.runFor(3000);
    await player.flushReports();
    expect((await player.reports()).map((r) => r.type)).toEqual(["ready", "state", "state", "progress", "error"]);
    await expect(player.errorView()).toBeVisible();
  });
});

test.describe("the page's address", () => {
  const badIds = ["", "short", "abcdefghijkl", "abc/efghijk", "abc%20fghijk", "<b>defghij"];
  for (const v of badIds) {
    test(`v=${JSON.stringify(v)} is answered with "error" and no player is made`, async ({ page }) => {
      const player = await openPlayer(page, { query: `v=${encodeURIComponent(v)}&start=0&fs=0` });
      expect(await player.waitForReports("error")).toEqual([{ source: "vm-player", type: "error" }]);
      await expect(player.errorView()).toBeVisible();
      expect(await player.standIn()).toBeNull();
    });
  }

  test("a missing v is answered with \"error\"", async ({ page }) => {
    const player = await openPlayer(page, { query: "start=3" });
    await player.waitForReports("error");
    expect(await player.standIn()).toBeNull();
  });

  const starts = [
    { query: "start=83&fs=0", start: 83, fs: 0 },
    { query: "start=83.9&fs=0", start: 83, fs: 0 },
    { query: "start=abc&fs=0", start: 0, fs: 0 },
    { query: "start=-5&fs=0", start: 0, fs: 0 },
    { query: "start=12", start: 12, fs: 1 },
    { query: "fs=1", start: 0, fs: 1 },
  ];
  for (const { query, start, fs } of starts) {
    test(`${query} starts at ${start} with fs ${fs}`, async ({ page }) => {
      const videoId = newVideoId();
      const player = await openReadyPlayer(page, { query: `v=${videoId}&${query}` });
      const standIn = (await player.standIn())!;
      expect(standIn).toMatchObject({ videoId, time: start, playerVars: { start, fs } });
      await player.command("play");
      expect((await player.waitForReports("state", 2))[0]!.data!.time).toBe(start);
    });
  }
});

test.describe("the YouTube API", () => {
  test("when it fails to load (offline), the page reports \"error\" and says the player could not be loaded", async ({ page }) => {
    const server = await startPlayerPageServer({ parentOrigins: [HOST_ORIGIN], youtube: { script: "fail" } });
    try {
      const player = await openPlayer(page, { page: `${server.origin}/` });
      await player.waitForReports("error");
      await expect(player.errorView()).toHaveText(
        "The YouTube player could not be loaded. Check the internet connection, or watch the video on YouTube.",
      );
    } finally {
      await server.close();
    }
  });

  test("when it is slow, commands before it is ready change nothing and it works once ready", async ({ page }) => {
    const server = await startPlayerPageServer({ parentOrigins: [HOST_ORIGIN], youtube: { script: "hold" } });
    try {
      const player = await openPlayer(page, { page: `${server.origin}/`, early: true });
      // The page is listening once it asked for the API.
      await player.frame.waitForSelector(`script[src^="${server.youtubeOrigin}"]`, { state: "attached" });
      await player.command("play");
      await player.command("seek", { time: 30 });
      await player.settle();
      server.releaseYoutubeScript();
      await player.waitForReports("ready");
      await player.freezeClock();
      expect(await player.standIn()).toMatchObject({ state: 5, time: 0 });
      await player.command("play");
      expect(await player.reportsAfter(1, 2)).toEqual([state(3, 0), state(1, 0)]);
    } finally {
      await server.close();
    }
  });
});
