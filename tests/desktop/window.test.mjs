// Window `main` of the real program: its size and title, the close request
// that hides it, the second launch that brings it back, the stored theme.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { describe, it } from "node:test";
import {
  FIXTURE_BINARY, XCLOSE, dragWindow, findWindow, invoke, processAlive, programForSuite, receivedEvents, recordEvents, sh, storeAndReload,
  waitFor, windowFacts, windowOrigin,
} from "./harness.mjs";

const viewport = (browser) =>
  browser.execute(() => JSON.stringify({ width: window.innerWidth, height: window.innerHeight })).then(JSON.parse);

describe("window main", () => {
  let windowId;
  const app = programForSuite({
    async ready() {
      windowId = await waitFor(() => findWindow("main"), { what: "window main" });
    },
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

  it("reports its sizes, monitor and state to its page", async () => {
    const value = async (operation) => {
      const answer = await invoke(app.browser, operation);
      assert.equal(answer.ok, true, `${operation}: ${answer.error}`);
      return answer.value;
    };
    assert.deepEqual(await value("window.inner_size"), { width: 1240, height: 800 });
    const outer = await value("window.outer_size");
    assert.ok(outer.width >= 1240 && outer.height >= 800, JSON.stringify(outer));
    const monitor = await value("window.current_monitor");
    assert.deepEqual(monitor.size, { width: 1600, height: 1000 });
    assert.deepEqual(monitor.workArea, { position: { x: 0, y: 0 }, size: { width: 1600, height: 1000 } });
    assert.equal(monitor.scaleFactor, 1);
    assert.equal(await value("window.scale_factor"), 1);
    assert.deepEqual(await value("window.list"), ["main"]);
    assert.equal(await value("window.is_visible"), true);
    assert.equal(await value("window.is_fullscreen"), false);
    assert.equal(await value("window.is_minimized"), false);
  });

  it("cannot be shrunk below 720 x 520, and tells its page its new size", async () => {
    await recordEvents(app.browser, ["shell:window-resized"]);
    await sh("xdotool", ["windowsize", windowId, "500", "300"]);
    await waitFor(async () => (await viewport(app.browser)).width < 1240, { what: "resize" });
    const size = await viewport(app.browser);
    assert.deepEqual(size, { width: 720, height: 520 });
    const events = await waitFor(async () => {
      const received = await receivedEvents(app.browser);
      return received.length > 0 && received;
    }, { what: "the resize notice" });
    assert.deepEqual(events.at(-1), { event: "shell:window-resized", payload: { label: "main", width: 720, height: 520 } });
    await sh("xdotool", ["windowsize", windowId, "1250", "810"]);
    await waitFor(async () => (await viewport(app.browser)).width === 1240, { what: "the size back" });
  });

  it("moves when its page's drag region is dragged, and not from a control inside it", async () => {
    await app.browser.execute(() => {
      const bar = document.createElement("div");
      bar.id = "drag-bar";
      bar.setAttribute("data-shell-drag-region", "");
      bar.style.cssText = "position:fixed;left:200px;top:0;width:400px;height:52px;z-index:99;background:#ccc";
      const button = document.createElement("button");
      button.id = "bar-button";
      button.textContent = "x";
      button.style.cssText = "position:absolute;right:0;top:0;width:60px;height:52px";
      bar.appendChild(button);
      document.body.appendChild(bar);
    });
    const before = await windowOrigin(windowId);
    // On the button inside the region: a click, no move.
    assert.equal(await dragWindow(app.browser, windowId, 580, 26), false, "a control inside the region does not drag");
    assert.deepEqual(await windowOrigin(windowId), before);
    assert.equal(await dragWindow(app.browser, windowId, 250, 26), true);
    const after = await waitFor(async () => {
      const now = await windowOrigin(windowId);
      return now[0] !== before[0] && now;
    }, { what: "the window to move" });
    assert.ok(after[0] > before[0] && after[1] > before[1], `${before} -> ${after}`);
    await app.browser.execute(() => document.getElementById("drag-bar").remove());
  });

  it("hides on a close request, leaving fullscreen, keeps running and tells its page", async () => {
    await recordEvents(app.browser, ["main-window-hide"]);
    const { pid } = await windowFacts(windowId);
    assert.equal((await invoke(app.browser, "window.set_fullscreen", { fullscreen: true })).ok, true);
    await waitFor(async () => (await sh("xprop", ["-id", windowId, "_NET_WM_STATE"])).includes("FULLSCREEN"),
      { what: "fullscreen" });
    await sh(XCLOSE, [windowId]);
    await waitFor(async () => !(await windowFacts(windowId)).viewable, { what: "window hidden" });
    assert.ok(processAlive(pid), "the program lives on");
    const events = await waitFor(async () => {
      const received = await receivedEvents(app.browser);
      return received.length > 0 && received;
    }, { what: "main-window-hide" });
    assert.deepEqual(events, [{ event: "main-window-hide", payload: null }]);
    assert.deepEqual(await invoke(app.browser, "window.is_fullscreen"), { ok: true, value: false });
  });

  it("comes back, shown and focused, when the program is launched again", async () => {
    await sh(XCLOSE, [windowId]);
    await waitFor(async () => !(await windowFacts(windowId)).viewable, { what: "window hidden" });
    const second = spawn(FIXTURE_BINARY, [], { env: { ...process.env, ...app.home.env }, stdio: "ignore" });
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
      await storeAndReload(app.browser, { "vm.settings.v1": JSON.stringify({ theme }) });
      const applied = await app.browser.execute(() => document.documentElement.getAttribute("data-theme"));
      assert.equal(applied, want, `stored ${theme}`);
    }
  });
});
