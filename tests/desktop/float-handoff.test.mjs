// Playback moving between the main window and the floating window in the
// real program: the player page (with the YouTube stand-in) in both
// windows' frames, the hand-offs through the shell's events, and the
// windows checked from the X server's side. Every test starts a program of
// its own on the watch page and brings it where it needs it.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { startCatalogueServer } from "../fixtures/catalogue-server.mjs";
import { startPlayerPageServer } from "../fixtures/player-page-server.mjs";
import {
  API_PORT, PLAYER_PORT, XCLOSE, XWMSTATE, dragWindow, findWindow, goTo, invoke, openConsented, programForSuite, sh, waitFor, windowFacts,
  windowOrigin,
} from "./harness.mjs";

// Fixture video 5: an ordinary upload; video 6 another one.
const VIDEO = "vid-006";
const OTHER = "vid-007";
const SLOW = { timeout: 30_000 };

const xNumber = (text) => Number(text.match(/(0x[0-9a-f]+|\d+)/i)?.[1]);
const activeWindow = async () => xNumber((await sh("xprop", ["-root", "_NET_ACTIVE_WINDOW"])).split("#")[1] ?? "");

describe("hand-offs between the main window and the floating window", () => {
  let api;
  let player;
  let mainId;
  let mainHandle;

  before(async () => {
    api = await startCatalogueServer({ port: API_PORT });
    player = await startPlayerPageServer({ port: PLAYER_PORT });
  });
  after(async () => {
    await player?.close();
    await api?.close();
  });
  const app = programForSuite({
    perTest: true,
    async ready({ browser }) {
      mainId = await waitFor(() => findWindow("main"), { what: "window main" });
      mainHandle = await browser.getWindowHandle();
      await openConsented(browser, {
        route: `/watch/${VIDEO}`,
        settings: { uiLanguage: "en", contentLanguages: ["uk", "ru", "en"] },
      });
    },
  });

  const browser = () => app.browser;
  const mode = () => browser().execute(() => document.querySelector("[data-player-mode]")?.getAttribute("data-player-mode") ?? null);
  const library = () => browser().execute(() => JSON.parse(localStorage.getItem("vm.library.v1") ?? "{}"));
  const progress = async () => (await library()).progress?.find((entry) => entry.id === VIDEO) ?? null;
  const frameSrc = () => browser().execute(() => document.querySelector("iframe")?.src ?? null);
  const startOf = (src) => Number(new URL(src).searchParams.get("start"));
  const textShown = (text) => browser().execute((wanted) => document.body.innerText.includes(wanted), text);
  const clickButton = (name) =>
    browser().$(`//button[normalize-space(.)="${name}" or @title="${name}" or @aria-label="${name}"]`).click();

  /** What the YouTube stand-in inside the current window's player frame is doing. */
  const standIn = async () => {
    const frame = await browser().$("iframe");
    if (!(await frame.isExisting())) return null;
    await browser().switchFrame(frame);
    try {
      return await browser().execute(() => window.__ytStandIn?.snapshot() ?? null);
    } finally {
      await browser().switchFrame(null);
    }
  };
  const waitForStandIn = (check, what) => waitFor(async () => check((await standIn().catch(() => null)) ?? {}), { what, ...SLOW });

  /** Runs `fn` with the driver in the floating window's page. */
  async function inFloat(fn) {
    const handles = await waitFor(async () => {
      const all = await browser().getWindowHandles();
      return all.length === 2 && all;
    }, { what: "the floating page in the driver's reach", ...SLOW });
    await browser().switchToWindow(handles.find((handle) => handle !== mainHandle));
    try {
      await waitFor(() => browser().execute(() => document.readyState === "complete" && window.__shell?.label === "float"), {
        what: "the floating page loaded",
      });
      return await fn();
    } finally {
      await browser().switchToWindow(mainHandle);
    }
  }

  const floatShown = () => waitFor(async () => {
    const id = await findWindow("float");
    return id && (await windowFacts(id)).viewable && id;
  }, { what: "the floating window on screen", ...SLOW });
  const floatGone = () => waitFor(async () => (await findWindow("float")) === null, { what: "the floating window gone", ...SLOW });
  const inFloatBox = () => waitFor(() => textShown("The video is playing in a separate window"), { what: 'the "in a separate window" box' });

  /** Plays the watch page's video in the main window. */
  async function playInMain() {
    await waitFor(async () => (await mode()) === "inPage", { what: "the player over its slot", ...SLOW });
    await waitForStandIn((snapshot) => snapshot.ready, "the player page ready");
    if ((await standIn()).state !== 1) await browser().keys(["k"]);
    await waitForStandIn((snapshot) => snapshot.state === 1, "playing in the main window");
  }

  /** Plays the video in the main window and moves it to the floating window by the button; answers that window. */
  async function detach() {
    await playInMain();
    await clickButton("Play in a separate window");
    return floatShown();
  }

  it("detach while playing: the floating window plays on from the whole second, and its reports reach the library", async () => {
    await playInMain();
    await waitFor(async () => (await progress())?.time >= 2, { what: "a position past 2 s", ...SLOW });
    const before = (await progress()).time;
    await clickButton("Play in a separate window");
    const floatId = await floatShown();
    await inFloatBox();
    assert.equal(await mode(), null, "the main window's frame is gone");
    const start = await inFloat(async () => {
      const title = api.data.videos[5].title;
      await waitFor(async () => (await browser().getTitle()) === title, { what: `the title "${title}"` });
      const src = await frameSrc();
      assert.match(src, new RegExp(`^${player.origin}/\\?v=fixture0005&start=\\d+&fs=0$`));
      await waitForStandIn((snapshot) => snapshot.state === 1, "playing in the floating window");
      return startOf(src);
    });
    assert.ok(start >= Math.floor(before), `start ${start} from a position of at least ${before}`);
    // Placed by the controller's rule at the bottom-right of the work area: x and y are the
    // frame's top-left, and the window manager's own title bar and border come on top of the
    // 356 × 236, so openbox lifts the frame until its bottom edge is inside the work area.
    const [areaX, areaY, areaWidth, areaHeight] = (await sh("xprop", ["-root", "_NET_WORKAREA"])).match(/\d+/g).map(Number);
    const [frameLeft, , frameTop, frameBottom] = (await sh("xprop", ["-id", floatId, "_NET_FRAME_EXTENTS"])).match(/\d+/g).map(Number);
    const [left, top] = await windowOrigin(floatId);
    const facts = await windowFacts(floatId);
    const ruleY = areaY + areaHeight - 236 - 16;
    assert.deepEqual([facts.width, facts.height], [356, 236]);
    assert.equal(left - frameLeft, areaX + areaWidth - 356 - 16);
    assert.equal(top - frameTop, Math.min(ruleY, areaY + areaHeight - frameTop - 236 - frameBottom));
    // Opened by the button, the floating window takes focus.
    await waitFor(async () => (await activeWindow()) === Number(floatId), { what: "the floating window focused" });
    await waitFor(async () => (await progress())?.time >= start + 2, { what: "the floating window's reports in the library", ...SLOW });
    assert.equal((await library()).history[0].id, VIDEO);
  });

  it("a page in the floating window's player frame cannot speak for the floating page", async () => {
    await detach();
    await inFloat(async () => {
      await browser().switchFrame(await browser().$("iframe"));
      try {
        const answer = await browser().executeAsync((done) => {
          const body = JSON.stringify({ event: "float:return", payload: null });
          fetch("ipc://localhost/event.emit", { method: "POST", body }).then((r) => r.text(), (e) => "refused: " + e).then(done);
        });
        assert.doesNotMatch(answer, /"ok":true/);
      } finally {
        await browser().switchFrame(null);
      }
    });
    assert.ok(await findWindow("float"), "the floating window stays");
    assert.equal(await mode(), null);
  });

  it("moves by its title bar, and shows the bar again when the window manager ends its fullscreen", async () => {
    const floatId = await detach();
    const nativeFullscreen = async () => (await sh("xprop", ["-id", floatId, "_NET_WM_STATE"])).includes("_NET_WM_STATE_FULLSCREEN");
    await inFloat(async () => {
      const bar = () => browser().execute(() => [...document.querySelectorAll("button")].some((b) => b.textContent === "Back to the app"));
      await waitFor(bar, { what: "the title bar" });
      const before = await windowOrigin(floatId);
      assert.equal(await dragWindow(browser(), floatId, 60, 18), true, "a press on the title starts a drag");
      await waitFor(async () => (await windowOrigin(floatId)).join() !== before.join(), { what: "the floating window moved" });

      await waitForStandIn((snapshot) => snapshot.state === 1, "playing in the floating window");
      // At the overlay's place, not at an element found before: the float
      // page draws the overlay anew as the player's reports come in.
      const overlayMiddle = () => browser().execute(() => {
        const box = document.querySelector("[data-click-overlay]")?.getBoundingClientRect();
        return box ? [Math.round(box.left + box.width / 2), Math.round(box.top + box.height / 2)] : null;
      });
      const [x, y] = await waitFor(overlayMiddle, { what: "the click overlay" });
      await browser().action("pointer").move({ x, y, origin: "viewport" }).down().up().down().up().perform();
      await waitFor(nativeFullscreen, { what: "the floating window in native fullscreen" });
      await waitFor(async () => !(await bar()), { what: "the title bar hidden" });
      await sh(XWMSTATE, [floatId, "remove", "_NET_WM_STATE_FULLSCREEN"]);
      await waitFor(bar, { what: "the title bar back" });
      await waitForStandIn((snapshot) => snapshot.state === 1, "playing after the double click's two toggles");
    });
  });

  it("the sleep timer fades and pauses the floating window's video; other commands are ignored", async () => {
    await playInMain();
    await clickButton("Sleep timer");
    await browser().$('//*[@role="menuitem" and normalize-space(.)="In 15 minutes"]').click();
    const sleepSetAt = await browser().execute(() => Date.now());
    await clickButton("Play in a separate window");
    await floatShown();
    // The main page's clock, held at a moment of the timer's deadline.
    const holdClock = (at) => browser().execute((time) => {
      window.__realNow ??= Date.now;
      Date.now = () => time;
    }, at);
    const deadline = sleepSetAt + 15 * 60_000;
    try {
      await holdClock(deadline - 5000);
      await inFloat(() => waitForStandIn((snapshot) => snapshot.volume > 0 && snapshot.volume < 100, "the volume fading"));
      await holdClock(deadline + 1000);
      await inFloat(() => waitForStandIn((snapshot) => snapshot.state === 2 && snapshot.volume === 100, "paused, the volume back"));
    } finally {
      await browser().execute(() => {
        Date.now = window.__realNow;
      });
    }
    const send = async (payload) =>
      assert.deepEqual(await invoke(browser(), "event.emit", { event: "float:command", payload }), { ok: true, value: null });
    // Not the timer's: nothing happens, while the timer's next command still arrives after them.
    await send({ cmd: "play" });
    await send({ cmd: "seek", time: 1 });
    await send({ cmd: "fade", level: 0.25 });
    await inFloat(async () => {
      await waitForStandIn((snapshot) => snapshot.volume === 25, "the volume at a quarter");
      assert.equal((await standIn()).state, 2);
    });
    await send({ cmd: "fadeReset" });
  });

  it("recall while paused: the main window shows the video at the handed-back second and does not play", async () => {
    const floatId = await detach();
    await inFloat(async () => {
      await waitForStandIn((snapshot) => snapshot.state === 1, "playing in the floating window");
      await sh("xdotool", ["windowactivate", "--sync", floatId]);
      await browser().keys(["k"]);
      await waitForStandIn((snapshot) => snapshot.state === 2, "paused by K");
    });
    await clickButton("Bring it back to the app");
    await floatGone();
    await waitFor(async () => (await mode()) === "inPage", { what: "the player back over its slot", ...SLOW });
    const handedBack = (await progress()).time;
    assert.equal(startOf(await frameSrc()), Math.floor(handedBack));
    assert.equal(await browser().execute(() => location.hash), `#/watch/${VIDEO}`);
    await waitFor(async () => (await activeWindow()) === Number(mainId), { what: "the main window focused" });
    await waitForStandIn((snapshot) => snapshot.ready, "the player page ready");
    // A seek is answered with a report: once it is in, "ready" was handled before it.
    await browser().keys(["l"]);
    await waitFor(async () => (await progress()).time >= handedBack + 9, { what: "the seek reported" });
    assert.notEqual((await standIn()).state, 1);
  });

  it("back to the app while playing: the floating window goes and the main window plays on", async () => {
    await detach();
    const floatStart = await inFloat(async () => {
      await waitForStandIn((snapshot) => snapshot.state === 1, "playing in the floating window");
      const src = await frameSrc();
      await clickButton("Back to the app");
      return startOf(src);
    });
    await floatGone();
    await waitFor(async () => (await mode()) === "inPage", { what: "the player back over its slot", ...SLOW });
    await waitForStandIn((snapshot) => snapshot.state === 1, "playing again in the main window");
    assert.ok(startOf(await frameSrc()) >= floatStart);
  });

  it("leaving the page while playing floats the video without taking focus; closing it stores the last position", async () => {
    await playInMain();
    await goTo(browser(), "/");
    const floatId = await floatShown();
    assert.equal(await activeWindow(), Number(mainId));
    assert.notEqual(await activeWindow(), Number(floatId));
    const last = await inFloat(async () => {
      await waitForStandIn((snapshot) => snapshot.state === 1, "playing in the floating window");
      // Activated later, the page has the keyboard: paused by K, then moved
      // far from anything reported so far, where the position stays.
      await sh("xdotool", ["windowactivate", "--sync", floatId]);
      await browser().keys(["k"]);
      await waitForStandIn((snapshot) => snapshot.state === 2, "paused by K");
      for (let step = 0; step < 3; step++) {
        const { time } = await standIn();
        await browser().keys(["l"]);
        await waitForStandIn((snapshot) => snapshot.state === 2 && snapshot.time >= time + 10, `paused 10 s on from ${time} s`);
      }
      const { time } = await standIn();
      await clickButton("Close window");
      // The library keeps whole seconds.
      return Math.floor(time);
    });
    await floatGone();
    await waitFor(async () => (await progress()).time >= last, { what: "the last position in the library" });
  });

  it("losing focus while playing floats the video; starting another video in the main window ends it", async () => {
    await playInMain();
    await sh("xdotool", ["windowminimize", mainId]);
    await floatShown();
    await inFloatBox();
    await goTo(browser(), `/watch/${OTHER}`);
    await floatGone();
    await waitFor(async () => (await mode()) === "inPage", { what: "the other video's player", ...SLOW });
    assert.match(await frameSrc(), /v=fixture0006/);
    await sh("xdotool", ["windowactivate", "--sync", mainId]);
    await waitFor(async () => (await activeWindow()) === Number(mainId), { what: "the main window back" });
  });

  it("with the main window closed, the floating window plays on and its reports still reach the library", async () => {
    await detach();
    await sh(XCLOSE, [mainId]);
    await waitFor(async () => !(await windowFacts(mainId)).viewable, { what: "the main window hidden" });
    const start = await inFloat(async () => {
      await waitForStandIn((snapshot) => snapshot.state === 1, "playing in the floating window");
      return startOf(await frameSrc());
    });
    await waitFor(async () => (await progress()).time >= start + 3, { what: "reports in the library", ...SLOW });
    // Back to the app shows the main window again.
    await inFloat(() => clickButton("Back to the app"));
    await floatGone();
    await waitFor(async () => (await windowFacts(mainId)).viewable, { what: "the main window shown again" });
    await waitForStandIn((snapshot) => snapshot.state === 1, "playing in the main window");
  });
});
