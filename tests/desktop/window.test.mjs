// Window `main` of the real program: its size and title, the close request
// that hides it, the second launch that brings it back, the stored theme.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { after, before, describe, it } from "node:test";
import {
  FIXTURE_BINARY, XCLOSE, findWindow, launch, makeHome, processAlive, receivedEvents, recordEvents, sh, waitFor,
  windowFacts,
} from "./harness.mjs";

const viewport = (browser) =>
  browser.execute(() => JSON.stringify({ width: window.innerWidth, height: window.innerHeight })).then(JSON.parse);

describe("window main", () => {
  let home;
  let app;
  let windowId;

  before(async () => {
    home = makeHome();
    app = await launch({ home });
    windowId = await waitFor(() => findWindow("main"), { what: "window main" });
  });
  after(async () => {
    await app?.close();
    home?.remove();
  });

  it("opens at 1240 x 800 titled Orvello, its page reaching the top edge, not maximized on a large screen", async () => {
    const facts = await waitFor(async () => {
      const f = await windowFacts(windowId);
      return f.viewable && f;
    }, { what: "window main shown" });
    assert.equal(facts.name, "Orvello");
    assert.equal(facts.maximized, false);
    // No title bar: the page has the whole 1240 x 800; the X window may add
    // the toolkit's thin resize border around it.
    assert.deepEqual(await viewport(app.browser), { width: 1240, height: 800 });
    assert.ok(facts.width >= 1240 && facts.width <= 1260 && facts.height >= 800 && facts.height <= 820,
      `${facts.width} x ${facts.height}`);
  });

  it("cannot be shrunk below 720 x 520", async () => {
    await sh("xdotool", ["windowsize", windowId, "500", "300"]);
    await waitFor(async () => (await viewport(app.browser)).width < 1240, { what: "resize" });
    const size = await viewport(app.browser);
    assert.deepEqual(size, { width: 720, height: 520 });
    await sh("xdotool", ["windowsize", windowId, "1250", "810"]);
  });

  it("hides on a close request, keeps running and tells its page", async () => {
    await recordEvents(app.browser, ["main-window-hide"]);
    const { pid } = await windowFacts(windowId);
    await sh(XCLOSE, [windowId]);
    await waitFor(async () => !(await windowFacts(windowId)).viewable, { what: "window hidden" });
    assert.ok(processAlive(pid), "the program lives on");
    const events = await waitFor(async () => {
      const received = await receivedEvents(app.browser);
      return received.length > 0 && received;
    }, { what: "main-window-hide" });
    assert.deepEqual(events, [{ event: "main-window-hide", payload: null }]);
  });

  it("comes back, shown and focused, when the program is launched again", async () => {
    const second = spawn(FIXTURE_BINARY, [], { env: { ...process.env, ...home.env }, stdio: "ignore" });
    const code = await new Promise((resolve) => second.once("exit", resolve));
    assert.equal(code, 0, "the second launch hands over and ends");
    await waitFor(async () => (await windowFacts(windowId)).viewable, { what: "window shown again" });
    const active = await waitFor(async () => {
      const id = (await sh("xdotool", ["getactivewindow"])).trim();
      return id === windowId && id;
    }, { what: "window main focused" });
    assert.equal(active, windowId);
  });

  it("paints the stored theme from the boot page's inline script", async () => {
    for (const [theme, want] of [["dark", "dark"], ["light", "light"]]) {
      await app.browser.execute((t) => localStorage.setItem("vm.settings.v1", JSON.stringify({ theme: t })), theme);
      await app.browser.refresh();
      const applied = await app.browser.execute(() => document.documentElement.getAttribute("data-theme"));
      assert.equal(applied, want, `stored ${theme}`);
    }
  });
});
