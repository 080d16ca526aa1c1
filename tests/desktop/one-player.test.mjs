// Never two videos at once, in the real program with both windows: going
// from one watch page to another (Next, a related card, up-next), opening a
// card while the mini player or the floating window plays, and a second
// launch while the floating window plays; each with auto-float on and off.
// Every test starts its own program in a fresh home.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { after, before, describe, it } from "node:test";
import { startCatalogueServer } from "../fixtures/catalogue-server.mjs";
import { setStandInVideo, startPlayerPageServer } from "../fixtures/player-page-server.mjs";
import { API_PORT, FIXTURE_BINARY, PLAYER_PORT, findWindow, launch, makeHome, reload, waitFor, windowFacts } from "./harness.mjs";

const SLOW = { timeout: 30_000 };
// Fixture videos of the first channel: 13 comes before 7 in its playlist,
// and 19 is among 7's related videos.
const LISTED = { id: "vid-013", youtubeId: "fixture0012" };
const NEXT = { id: "vid-007", youtubeId: "fixture0006" };
const RELATED = { id: "vid-019", youtubeId: "fixture0018" };

let api;
let player;

before(async () => {
  api = await startCatalogueServer({ port: API_PORT });
  player = await startPlayerPageServer({ port: PLAYER_PORT });
});
after(async () => {
  await player?.close();
  await api?.close();
});

/**
 * A program in a fresh home on `route`, consent given, English, auto-float
 * as asked, and the autoplay switch as asked; every floating window it is
 * asked for is counted from here on.
 */
async function startProgram(t, { route, autoFloat, autoplay = false }) {
  const home = makeHome();
  let app;
  t.after(async () => {
    await app?.close();
    home.remove();
  });
  app = await launch({ home });
  const browser = app.browser;
  await waitFor(() => findWindow("main"), { what: "window main" });
  const mainHandle = await browser.getWindowHandle();
  await browser.execute(
    (hash, float, next) => {
      localStorage.setItem("vm.consent.v1", JSON.stringify({ version: "2026-11-25", acceptedAt: 1 }));
      localStorage.setItem("vm.settings.v1", JSON.stringify({ uiLanguage: "en", contentLanguages: ["uk", "ru", "en"], autoFloat: float }));
      localStorage.setItem("vm.autoplayNext", next ? "1" : "0");
      location.hash = hash;
    },
    route,
    autoFloat,
    autoplay,
  );
  await reload(browser);
  await browser.execute(() => {
    window.__floatOpens = 0;
    const send = window.fetch;
    window.fetch = (...args) => {
      if (String(args[0]).endsWith("/open_float_window")) window.__floatOpens++;
      return send(...args);
    };
  });

  const program = {
    browser,
    env: { ...process.env, ...home.env },
    floatOpens: () => browser.execute(() => window.__floatOpens),
    frames: () => browser.execute(() => [...document.querySelectorAll("iframe")].map((frame) => frame.src)),
    mode: () => browser.execute(() => document.querySelector("[data-player-mode]")?.getAttribute("data-player-mode") ?? null),
    clickButton: (name) => browser.$(`//button[normalize-space(.)="${name}" or @title="${name}" or @aria-label="${name}"]`).click(),
    /** What the YouTube stand-in in the current window's only player frame does. */
    async standIn() {
      const frames = await browser.$$("iframe");
      if (frames.length !== 1) return null;
      await browser.switchFrame(frames[0]);
      try {
        return await browser.execute(() => window.__ytStandIn?.snapshot() ?? null);
      } finally {
        await browser.switchFrame(null);
      }
    },
    waitForStandIn: (check, what) => waitFor(async () => check((await program.standIn().catch(() => null)) ?? {}), { what, ...SLOW }),
    /** Plays the watch page's video in the main window. */
    async playInMain(youtubeId) {
      await waitFor(async () => (await program.mode()) === "inPage", { what: "the player over its slot", ...SLOW });
      await program.waitForStandIn((snapshot) => snapshot.ready && snapshot.videoId === youtubeId, `${youtubeId} ready`);
      await browser.keys(["k"]);
      await program.waitForStandIn((snapshot) => snapshot.state === 1, `${youtubeId} playing in the main window`);
    },
    /** Runs `fn` with the driver in the floating window's page; null when there is none. */
    async inFloat(fn) {
      const handles = await browser.getWindowHandles();
      const other = handles.find((handle) => handle !== mainHandle);
      if (!other) return null;
      await browser.switchToWindow(other);
      try {
        await waitFor(() => browser.execute(() => document.readyState === "complete"), { what: "the floating page loaded" });
        return await fn();
      } finally {
        await browser.switchToWindow(mainHandle);
      }
    },
    /** Clicks the first card on screen, not under the mini player, of a video that plays here (not `except`). */
    async openVisibleCard(except) {
      const playable = api.data.videos
        .filter((video) => video.id !== except && video.embeddable && /^[\w-]{11}$/.test(video.youtubeId))
        .filter((video) => video.liveStatus === "none" || video.liveStatus === "completed");
      const href = await waitFor(() => browser.execute((hrefs) => {
        for (const link of document.querySelectorAll("#app-scroller a[href]")) {
          const rect = link.getBoundingClientRect();
          const [x, y] = [rect.left + rect.width / 2, rect.top + rect.height / 2];
          const onScreen = rect.width > 0 && x > 0 && y > 0 && x < innerWidth && y < innerHeight;
          if (hrefs.includes(link.getAttribute("href")) && onScreen && link.contains(document.elementFromPoint(x, y))) {
            link.dataset.cardToOpen = "";
            return link.getAttribute("href");
          }
        }
        return null;
      }, playable.map((video) => `#/watch/${video.id}`)), { what: "a card on screen, clear of the mini player" });
      await browser.$("[data-card-to-open]").click();
      return playable.find((video) => href === `#/watch/${video.id}`);
    },
    floatWindow: async () => {
      const id = await findWindow("float");
      return id && (await windowFacts(id)).viewable ? id : null;
    },
  };
  return program;
}

/**
 * Settled: the main window's one frame holds `youtubeId`, nothing else plays
 * and no floating window exists; play starts it, and it alone plays.
 */
async function assertOnlyInMain(program, youtubeId) {
  await waitFor(async () => {
    const frames = await program.frames();
    return frames.length === 1 && frames[0].includes(`v=${youtubeId}`);
  }, { what: `${youtubeId} alone in the main window's frames`, ...SLOW });
  await program.waitForStandIn((snapshot) => snapshot.ready && snapshot.videoId === youtubeId, `${youtubeId} ready`);
  assert.equal(await program.floatWindow(), null, "no floating window");
  assert.equal(await program.inFloat(() => true), null, "no floating page");
  if ((await program.standIn()).state !== 1) await program.browser.keys(["k"]);
  await program.waitForStandIn((snapshot) => snapshot.state === 1, `${youtubeId} playing`);
  assert.equal(await program.floatWindow(), null, "still no floating window");
  assert.deepEqual((await program.frames()).length, 1);
}

for (const autoFloat of [true, false]) {
  describe(`one player at a time, auto-float ${autoFloat ? "on" : "off"}`, () => {
    it("Next on a playlist's watch page while playing: the next video takes the player, nothing floats", async (t) => {
      const program = await startProgram(t, { route: `/watch/${LISTED.id}?list=pl-1`, autoFloat });
      await program.playInMain(LISTED.youtubeId);
      await program.clickButton("Next");
      await assertOnlyInMain(program, NEXT.youtubeId);
      assert.equal(await program.floatOpens(), 0);
      assert.equal(await program.browser.execute(() => location.hash), `#/watch/${NEXT.id}?list=pl-1`);
    });

    it("a related card while playing: the related video takes the player, nothing floats", async (t) => {
      const program = await startProgram(t, { route: `/watch/${NEXT.id}`, autoFloat });
      await program.playInMain(NEXT.youtubeId);
      await program.browser.$(`aside a[href="#/watch/${RELATED.id}"]`).click();
      await assertOnlyInMain(program, RELATED.youtubeId);
      assert.equal(await program.floatOpens(), 0);
    });

    it("up-next's advance at the end of a video: the next video plays alone", async (t) => {
      await setStandInVideo(player.youtubeOrigin, LISTED.youtubeId, { duration: 3 });
      const program = await startProgram(t, { route: `/watch/${LISTED.id}?list=pl-1`, autoFloat, autoplay: true });
      await program.playInMain(LISTED.youtubeId);
      await assertOnlyInMain(program, NEXT.youtubeId);
      assert.equal(await program.floatOpens(), 0);
    });

    it("a card opened while the video plays on outside the page: that video goes, the card's video takes the player", async (t) => {
      const program = await startProgram(t, { route: `/watch/${NEXT.id}`, autoFloat });
      await program.playInMain(NEXT.youtubeId);
      await program.browser.execute(() => {
        location.hash = "/";
      });
      if (autoFloat) {
        await waitFor(program.floatWindow, { what: "the floating window", ...SLOW });
        const playing = await program.inFloat(() => program.waitForStandIn((snapshot) => snapshot.state === 1, "playing in the floating window"));
        assert.ok(playing);
      } else {
        await waitFor(async () => (await program.mode()) === "mini", { what: "the mini player", ...SLOW });
        assert.equal((await program.standIn()).state, 1);
      }
      const card = await program.openVisibleCard(NEXT.id);
      await assertOnlyInMain(program, card.youtubeId);
      assert.equal(await program.floatOpens(), autoFloat ? 1 : 0);
    });

    it("a second launch while the floating window plays: it plays on alone and the main window comes back", async (t) => {
      const program = await startProgram(t, { route: `/watch/${NEXT.id}`, autoFloat });
      await program.playInMain(NEXT.youtubeId);
      await program.clickButton("Play in a separate window");
      await waitFor(program.floatWindow, { what: "the floating window", ...SLOW });
      await program.inFloat(() => program.waitForStandIn((snapshot) => snapshot.state === 1, "playing in the floating window"));
      const second = spawn(FIXTURE_BINARY, [], { env: program.env, stdio: "ignore" });
      assert.equal(await new Promise((resolve) => second.once("exit", resolve)), 0, "the second launch hands over and ends");
      const mainId = await findWindow("main");
      await waitFor(async () => (await windowFacts(mainId)).viewable, { what: "the main window shown" });
      assert.deepEqual(await program.frames(), [], "no player in the main window");
      assert.ok(await program.floatWindow(), "the floating window stays");
      const { time } = await program.inFloat(() => program.standIn());
      await program.inFloat(() => program.waitForStandIn((snapshot) => snapshot.state === 1 && snapshot.time > time, "still playing"));
      assert.equal(await program.floatOpens(), 1);
    });
  });
}
