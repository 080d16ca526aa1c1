// Helpers for watching in the real program: a program of its own in a fresh
// home on a watch page, the YouTube stand-in in a window's player frame, the
// floating window's page, and what plays where.
import { startCatalogueServer } from "../fixtures/catalogue-server.mjs";
import { startPlayerPageServer } from "../fixtures/player-page-server.mjs";
import { API_PORT, PLAYER_PORT, findWindow, launch, makeHome, openConsented, waitFor, windowFacts } from "./harness.mjs";

export const SLOW = { timeout: 30_000 };

/** The fixture catalogue API and our player page (with the YouTube stand-in) on the fixture program's ports. */
export async function startWatchingServers() {
  const api = await startCatalogueServer({ port: API_PORT });
  const player = await startPlayerPageServer({ port: PLAYER_PORT }).catch(async (error) => {
    await api.close();
    throw error;
  });
  return {
    api,
    player,
    async close() {
      await player.close();
      await api.close();
    },
  };
}

/**
 * A program in a fresh home on `route`, consent given, English, auto-float
 * as asked, and the autoplay switch as asked; every floating window it is
 * asked for is counted from here on.
 */
export async function startProgram(t, { route, autoFloat = true, autoplay = false, api }) {
  const home = makeHome();
  let app;
  const stop = async () => {
    await app?.close();
    home.remove();
  };
  t?.after(stop);
  app = await launch({ home });
  const browser = app.browser;
  await waitFor(() => findWindow("main"), { what: "window main" });
  const mainHandle = await browser.getWindowHandle();
  await openConsented(browser, {
    route,
    settings: { uiLanguage: "en", contentLanguages: ["uk", "ru", "en"], autoFloat },
    storage: { "vm.autoplayNext": autoplay ? 1 : 0 },
  });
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
    mainHandle,
    /** Ends the program and removes its home (done for a test by itself). */
    stop,
    env: { ...process.env, ...home.env },
    programPids: app.programPids,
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
    /** Waits until the stand-in's snapshot passes `check`; a timeout says what the stand-in last showed. */
    async waitForStandIn(check, what) {
      let seen = null;
      try {
        return await waitFor(async () => check((seen = await program.standIn().catch(() => null)) ?? {}), { what, ...SLOW });
      } catch (error) {
        throw new Error(`${error.message}; the stand-in last showed ${JSON.stringify(seen)}`);
      }
    },
    /** Plays the watch page's video in the main window, by a click on the picture as a viewer would. */
    async playInMain(youtubeId) {
      await waitFor(async () => (await program.mode()) === "inPage", { what: "the player over its slot", ...SLOW });
      await program.waitForStandIn((snapshot) => snapshot.ready && snapshot.videoId === youtubeId, `${youtubeId} ready`);
      // A page still settling can move the picture from under a click: a
      // video that has not started (cued, -1 or 5) is clicked again, which
      // can never pause one that did.
      for (let clicks = 1; ; clicks++) {
        await browser.$("iframe").click();
        if (clicks === 3) break;
        const started = await waitFor(
          async () => {
            const state = (await program.standIn().catch(() => null))?.state;
            return state === -1 || state === 5 ? false : "started";
          },
          { what: `${youtubeId} starting`, timeout: 5_000 },
        ).catch(() => null);
        if (started) break;
      }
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
