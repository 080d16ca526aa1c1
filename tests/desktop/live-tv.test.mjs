// The live TV in the real web view: the fixture program's stream address is a
// loopback HLS server, which its policy lists for fetching and media. hls.js
// plays it through the web view's media source extensions; with those hidden,
// the web view's own HLS playback (GStreamer's, switched on by its variable).
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { startHlsServer } from "../fixtures/hls-server.mjs";
import {
  STREAM_PORT,
  XCLOSE,
  XWMSTATE,
  findWindow,
  goTo,
  inPage,
  invoke,
  openConsented,
  programForSuite,
  sh,
  waitFor,
  windowFacts,
  windowOrigin,
} from "./harness.mjs";

const TV = "#/live/tv/live-tv";
// Thirty seconds listed, as broadcast playlists do: on a loaded machine a
// six-second list slides past a player that has not started yet, and the web
// view's media source can then hang at its first frame while hls.js seeks on.
const WINDOW = 30;
const UNAVAILABLE = "The broadcast is unavailable right now";
const HAVE_METADATA = 1;
const HAVE_FUTURE_DATA = 3;

/** Consent given and English, then the page starts again on `route` and shows its layout. */
async function openOn(browser, route) {
  await openConsented(browser, { route });
  await waitFor(async () => (await inPage(browser, () => document.getElementById("app-scroller") !== null)).value, { what: "the layout" });
}

/** The video's state, or what the page shows instead. */
const media = async (browser) =>
  (
    await inPage(browser, () => {
      const video = document.querySelector("video");
      if (!video) return { gone: true, route: location.hash, alert: document.querySelector("[role=alert]")?.textContent ?? null };
      const box = video.getBoundingClientRect();
      return {
        time: video.currentTime,
        paused: video.paused,
        src: video.src,
        box: [box.x, box.y, box.width, box.height],
        view: [innerWidth, innerHeight],
        ready: video.readyState,
        network: video.networkState,
        error: video.error?.code ?? null,
        seeking: video.seeking,
        buffered: Array.from({ length: video.buffered.length }, (_, i) => [video.buffered.start(i), video.buffered.end(i)]),
      };
    })
  ).value;

/** Waits until the video plays on by more than a second; answers its state then. */
async function playsOn(browser) {
  let last;
  const look = async () => (last = await media(browser));
  const first = await waitFor(async () => {
    const state = await look();
    return !state.gone && !state.paused && state.time > 0 ? state : null;
  }, { timeout: 45_000, what: "the stream to play" }).catch((error) => {
    throw new Error(`${error.message}; the page: ${JSON.stringify(last)}`);
  });
  return waitFor(async () => {
    const state = await look();
    return !state.gone && state.time > first.time + 1 ? state : null;
  }, { timeout: 30_000, what: "the position to advance" }).catch((error) => {
    throw new Error(`${error.message}; the page: ${JSON.stringify(last)}`);
  });
}

const showsUnavailable = async (browser) =>
  (await inPage(browser, (text) => document.querySelector("[role=alert]")?.textContent.includes(text) ?? false, UNAVAILABLE)).value;

/** Waits until the image `selector` finds has been decoded from the program's own assets. */
const showsImage = (browser, selector) =>
  waitFor(async () => (await inPage(browser, (wanted) => document.querySelector(wanted)?.naturalWidth > 0, selector)).value,
    { what: `the image ${selector}` });


describe("the live TV in the program's web view", () => {
  let stream;

  before(async () => {
    stream = await startHlsServer({ port: STREAM_PORT, window: WINDOW });
  });
  after(async () => {
    await stream?.close();
  });
  const app = programForSuite({ ready: ({ browser }) => openOn(browser, TV) });

  it("lets the page reach the stream's host for fetching and media, and blob: media, and nothing more", async () => {
    const { value: csp, error } = await inPage(app.browser, async () => (await fetch("/index.html")).headers.get("content-security-policy"));
    assert.equal(error, undefined);
    const directives = Object.fromEntries(csp.split("; ").map((d) => [d.split(" ")[0], d.split(" ").slice(1)]));
    assert.ok(directives["connect-src"].includes(stream.origin), directives["connect-src"].join(" "));
    assert.deepEqual(directives["media-src"].slice(0, 3), ["'self'", "blob:", stream.origin]);
    assert.equal(directives["media-src"].length, 4, "and the media CDN's subdomains");
    assert.match(directives["media-src"][3], /^https:\/\/\*\./);
    assert.ok(!directives["img-src"].includes(stream.origin));
  });

  it("plays the stream through hls.js: the element's position advances", async () => {
    const state = await playsOn(app.browser);
    assert.match(state.src, /^blob:app:\/\/localhost\//);
  });

  it("double-click fills the window and puts it in fullscreen; leaving it through the window manager leaves the layer", async () => {
    const { browser } = app;
    const windowId = await findWindow("main");
    const wmState = () => sh("xprop", ["-id", windowId, "_NET_WM_STATE"]);
    // A real double-click, from the X server, at the middle of the video.
    const [left, top] = await windowOrigin(windowId);
    const { box } = await media(browser);
    const [x, y] = [Math.round(left + box[0] + box[2] / 2), Math.round(top + box[1] + box[3] / 2)];
    await sh("xdotool", ["mousemove", String(x), String(y), "click", "--repeat", "2", "--delay", "80", "1"]);
    await waitFor(async () => (await wmState()).includes("_NET_WM_STATE_FULLSCREEN"), { what: "the window in fullscreen" });
    await waitFor(async () => {
      const { box, view } = await media(browser);
      return box[0] === 0 && box[1] === 0 && box[2] === view[0] && box[3] === view[1];
    }, { what: "the video over the whole window" });
    // The page's own layer, not the element's fullscreen.
    assert.equal(await browser.execute(() => document.fullscreenElement), null);

    await sh(XWMSTATE, [windowId, "remove", "_NET_WM_STATE_FULLSCREEN"]);
    await waitFor(async () => !(await wmState()).includes("_NET_WM_STATE_FULLSCREEN"), { what: "the window out of fullscreen" });
    await waitFor(async () => {
      const { box, view } = await media(browser);
      return box[2] < view[0];
    }, { what: "the video back in the page" });
    await playsOn(browser);
  });

  it("closing the window pauses the TV, and a TV started while it is hidden does not play: no sound from a hidden window", async () => {
    const { browser } = app;
    const windowId = await findWindow("main");
    await playsOn(browser);
    await sh(XCLOSE, [windowId]);
    await waitFor(async () => !(await windowFacts(windowId)).viewable, { what: "the window hidden" });
    const state = await waitFor(async () => {
      const now = await media(browser);
      return now.paused ? now : null;
    }, { what: "the TV paused" }).catch(async (error) => {
      throw new Error(`${error.message}; the page: ${JSON.stringify(await media(browser))}`);
    });
    assert.equal(state.gone, undefined);
    // A TV that starts while the window is hidden (its stream came after the
    // close) stays paused as well.
    await goTo(browser, "#/live");
    await waitFor(async () => (await media(browser)).gone, { what: "the TV left" });
    await goTo(browser, TV);
    const started = await waitFor(async () => {
      const now = await media(browser);
      return !now.gone && now.ready >= HAVE_METADATA ? now : null;
    }, { timeout: 45_000, what: "the new player to load the stream" });
    assert.equal(started.paused, true);
    assert.equal((await invoke(browser, "window.show")).ok, true);
    await waitFor(async () => (await windowFacts(windowId)).viewable, { what: "the window shown" });
    await browser.execute(() => document.querySelector("video").play());
    await playsOn(browser);
  });

  it("shows the unavailable box when the stream stops: at its end, or after 20 s without progress", async () => {
    const { browser } = app;
    stream.set({ stall: true });
    // Straight to the end of what is buffered (up to the list's 30 s), then
    // wait until the element has run out of stream. hls.js gives a live
    // stream the length of its list, so the element may report its end
    // there ("ended": the box at once) instead of waiting for data.
    await browser.execute(() => {
      const video = document.querySelector("video");
      if (video.buffered.length > 0) video.currentTime = Math.max(video.currentTime, video.buffered.end(video.buffered.length - 1) - 0.5);
    });
    const outOfStream = await waitFor(async () => {
      const now = await media(browser);
      return now.gone || now.ready < HAVE_FUTURE_DATA ? now : null;
    }, { timeout: 45_000, what: "the video to run out of stream" });
    if (outOfStream.gone) {
      assert.equal(await showsUnavailable(browser), true, "the player went without the unavailable box");
      await showsImage(browser, "[role=alert] img");
      return;
    }
    // From here the page's clock runs fast: 5 s more at every look.
    await browser.execute(() => {
      const now = Date.now.bind(Date);
      let ahead = 0;
      Date.now = () => now() + ahead;
      window.__hurry = () => (ahead += 5_000);
    });
    await waitFor(async () => {
      await browser.execute(() => window.__hurry());
      return showsUnavailable(browser);
    }, { interval: 200, what: "the unavailable box" });
    assert.equal((await media(browser)).gone, true);
    // Over the channel's poster, one of the program's own images.
    await showsImage(browser, "[role=alert] img");
  });
});

describe("the live TV through the web view's own HLS playback", () => {
  let stream;

  before(async () => {
    stream = await startHlsServer({ port: STREAM_PORT, window: WINDOW });
  });
  after(async () => {
    await stream?.close();
  });
  const app = programForSuite({ env: { WEBKIT_GST_ENABLE_HLS_SUPPORT: "1" }, ready: ({ browser }) => openOn(browser, "#/live") });

  it("plays the stream when media source extensions are missing", async () => {
    const { browser } = app;
    await waitFor(async () => (await inPage(browser, () => document.querySelector("h1")?.textContent)).value === "Live streams", { what: "the live page" });
    await showsImage(browser, 'main article a[href="#/live/tv/live-tv"] img');
    await browser.execute(() => {
      window.MediaSource = undefined;
      window.ManagedMediaSource = undefined;
    });
    await goTo(browser, TV);
    const state = await playsOn(browser);
    assert.equal(state.src, stream.url);
  });
});
