// Watching a video in the real program: the player page (with the YouTube
// stand-in) in a cross-origin frame of the program's page under its policy,
// native fullscreen in step with the player's, and the pause when the main
// window is closed.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { startCatalogueServer } from "../fixtures/catalogue-server.mjs";
import { startPlayerPageServer } from "../fixtures/player-page-server.mjs";
import { API_PORT, PLAYER_PORT, XCLOSE, XWMSTATE, findWindow, launch, makeHome, reload, sh, waitFor, windowFacts } from "./harness.mjs";

// Fixture video 5: an ordinary upload with chapters.
const VIDEO = "vid-006";

describe("watching a video in the program", () => {
  let api;
  let player;
  let home;
  let app;
  let windowId;

  before(async () => {
    api = await startCatalogueServer({ port: API_PORT });
    player = await startPlayerPageServer({ port: PLAYER_PORT });
    home = makeHome();
    app = await launch({ home });
    windowId = await waitFor(() => findWindow("main"), { what: "window main" });
    await app.browser.execute((route) => {
      localStorage.setItem("vm.consent.v1", JSON.stringify({ version: "2026-11-25", acceptedAt: 1 }));
      localStorage.setItem("vm.settings.v1", JSON.stringify({ uiLanguage: "en", contentLanguages: ["uk", "ru", "en"] }));
      history.replaceState(null, "", `#${route}`);
    }, `/watch/${VIDEO}`);
    await reload(app.browser);
  });
  after(async () => {
    await app?.close();
    await player?.close();
    await api?.close();
    home?.remove();
  });

  const mode = () => app.browser.execute(() => document.querySelector("[data-player-mode]")?.getAttribute("data-player-mode") ?? null);
  const library = () => app.browser.execute(() => JSON.parse(localStorage.getItem("vm.library.v1") ?? "{}"));
  const nativeFullscreen = async () => (await sh("xprop", ["-id", windowId, "_NET_WM_STATE"])).includes("_NET_WM_STATE_FULLSCREEN");
  /** What the YouTube stand-in inside the player frame is doing. */
  const standIn = async () => {
    const frame = await app.browser.$("iframe");
    await app.browser.switchFrame(frame);
    try {
      return await app.browser.execute(() => window.__ytStandIn?.snapshot() ?? null);
    } finally {
      await app.browser.switchFrame(null);
    }
  };

  it("plays in the page's cross-origin frame, and its reports reach the library", async () => {
    await waitFor(async () => (await mode()) === "inPage", { what: "the player over its slot" });
    const src = await app.browser.execute(() => document.querySelector("iframe").src);
    assert.equal(src, `${player.origin}/?v=fixture0005&start=0&fs=0`);
    await waitFor(async () => (await standIn())?.ready, { what: "the player page ready", timeout: 30_000 });
    await app.browser.keys(["k"]);
    await waitFor(async () => (await library()).progress?.some((entry) => entry.id === VIDEO && entry.time >= 1), {
      what: "a position past the start in the library",
      timeout: 30_000,
    });
    assert.equal((await library()).history[0].id, VIDEO);
    assert.equal((await standIn()).state, 1);
  });

  it("goes into native fullscreen with F and the button, and leaves it with the window manager", async () => {
    await app.browser.keys(["f"]);
    await waitFor(nativeFullscreen, { what: "native fullscreen from F" });
    assert.equal(await mode(), "fullscreen");
    await app.browser.keys(["f"]);
    await waitFor(async () => !(await nativeFullscreen()), { what: "native fullscreen left with F" });
    assert.equal(await mode(), "inPage");

    await app.browser.execute(() => [...document.querySelectorAll("button")].find((b) => b.textContent === "Full screen").click());
    await waitFor(nativeFullscreen, { what: "native fullscreen from the button" });
    await sh(XWMSTATE, [windowId, "remove", "_NET_WM_STATE_FULLSCREEN"]);
    await waitFor(async () => (await mode()) === "inPage", { what: "the player out of fullscreen" });
    assert.equal(await nativeFullscreen(), false);
  });

  it("pauses when the main window is closed", async () => {
    assert.equal((await standIn()).state, 1);
    await sh(XCLOSE, [windowId]);
    await waitFor(async () => !(await windowFacts(windowId)).viewable, { what: "window hidden" });
    await waitFor(async () => (await standIn())?.state === 2, { what: "playback paused" });
  });
});
