// The player in native fullscreen, in the real program: the window buttons
// that the host draws over the page's top-left corner go while the window
// fills the screen, and come back when it leaves fullscreen.
import assert from "node:assert/strict";
import { after, before, it } from "node:test";
import { findWindow, sh, waitFor, windowFacts, windowOrigin } from "./harness.mjs";
import { SLOW, startProgram, startWatchingServers } from "./watching.mjs";

// The middle of the host's close button: 12 px wide from x 20, its middle at y 28.
const CLOSE_BUTTON = [26, 28];

let servers;
before(async () => (servers = await startWatchingServers()));
after(() => servers?.close());

it("in fullscreen a click where the close button was reaches the video; out of it the button is back", async (t) => {
  const program = await startProgram(t, { api: servers.api, route: "/watch/vid-006" });
  const { browser } = program;
  const mainId = await findWindow("main");
  const nativeFullscreen = async () => (await sh("xprop", ["-id", mainId, "_NET_WM_STATE"])).includes("_NET_WM_STATE_FULLSCREEN");
  /** Clicks at a point of the page, from the window's top-left corner inside its border. */
  const clickAt = async ([x, y]) => {
    const border = ((await windowFacts(mainId)).width - (await browser.execute(() => window.innerWidth))) / 2;
    const [left, top] = await windowOrigin(mainId);
    await sh("xdotool", ["mousemove", String(left + border + x), String(top + border + y), "click", "1"]);
  };

  await waitFor(async () => (await program.mode()) === "inPage", { what: "the player over its slot", ...SLOW });
  await program.waitForStandIn((snapshot) => snapshot.ready, "the player page ready");
  await browser.keys(["f"]);
  await waitFor(nativeFullscreen, { what: "native fullscreen" });
  assert.equal(await program.mode(), "fullscreen");

  // The picture fills the window: the click plays the video, and the window stays.
  await clickAt(CLOSE_BUTTON);
  await program.waitForStandIn((snapshot) => snapshot.state === 1, "played by a click at the top-left corner");
  assert.equal((await windowFacts(mainId)).viewable, true);
  assert.equal(await nativeFullscreen(), true);

  await browser.keys(["Escape"]);
  await waitFor(async () => !(await nativeFullscreen()), { what: "fullscreen left" });
  await clickAt(CLOSE_BUTTON);
  await waitFor(async () => !(await windowFacts(mainId)).viewable, { what: "the window closed by its close button" });
});
