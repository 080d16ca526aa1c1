// The floating player window command in the real program: asked for from
// the main window's page, checked from the X server's side. A hostile page
// in the player frame's place cannot ask for it. Every test starts with
// window main alone and focused, and opens the floating windows it needs.
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { after, before, beforeEach, describe, it } from "node:test";
import { PLAYER_PORT, XCLOSE, findWindow, inPage, invoke, programForSuite, realClick, sh, waitFor, windowFacts, windowOrigin } from "./harness.mjs";

const PLAYER = `http://127.0.0.1:${PLAYER_PORT}`;
const ARGS = {
  label: "float",
  url: "index.html#/float?id=v1&v=yt1&title=A+%26+B&channel=C&start=83&play=0",
  title: "First float",
  width: 356,
  height: 236,
  minWidth: 356,
  minHeight: 236,
  x: 1100,
  y: 640,
  focus: false,
};

// A page of the hostile player host: it asks the bridge for a floating
// window as the main window's page would, and reports what it got.
const HOSTILE = `<!doctype html><meta charset="utf-8"><script>
  const ask = (args) => fetch("ipc://localhost/open_float_window", { method: "POST", body: JSON.stringify(args) })
    .then((r) => r.text(), (error) => "refused: " + String(error));
  Promise.all([ask(${JSON.stringify({ ...ARGS, title: "Hostile" })}),
               ask(${JSON.stringify({ ...ARGS, label: "main", url: `${PLAYER}/evil`, title: "Hostile" })})])
    .then((value) => parent.postMessage({ fromFrame: true, value }, "*"));
</script>`;

const xNumber = (text) => Number(text.match(/(0x[0-9a-f]+|\d+)/i)?.[1]);
// Every X window with the role (window label) "float".
async function floatWindows() {
  const ids = (await sh("xdotool", ["search", "--name", "."]).catch(() => "")).split("\n").filter(Boolean);
  const found = [];
  for (const id of ids) {
    if ((await sh("xprop", ["-id", id, "WM_WINDOW_ROLE"]).catch(() => "")).includes('"float"')) found.push(id);
  }
  return found;
}
const activeWindow = async () => xNumber((await sh("xprop", ["-root", "_NET_ACTIVE_WINDOW"])).split("#")[1] ?? "");

// What the window manager was told about the window: its states, its
// workspace and its frame's place.
async function managed(id) {
  const props = await sh("xprop", ["-id", id, "_NET_WM_STATE", "_NET_WM_DESKTOP", "_NET_FRAME_EXTENTS"]);
  const extents = props.match(/_NET_FRAME_EXTENTS\(CARDINAL\) = (\d+), (\d+), (\d+), (\d+)/);
  const [left, top] = await windowOrigin(id);
  return {
    above: /_NET_WM_STATE_ABOVE/.test(props),
    everyWorkspace: /_NET_WM_STATE_STICKY/.test(props) || /_NET_WM_DESKTOP\(CARDINAL\) = 4294967295/.test(props),
    frameOrigin: extents ? [left - Number(extents[1]), top - Number(extents[3])] : null,
  };
}

describe("the floating window command", () => {
  let server;
  let mainId;

  const open = (args) => invoke(app.browser, "open_float_window", args);
  const labels = async () => (await invoke(app.browser, "window.list")).value.sort();
  /** Opens a floating window with `args` and answers its X window once it is on screen and placed. */
  const opened = async (args) => {
    assert.deepEqual(await open(args), { ok: true, value: null });
    return waitFor(async () => {
      const [id] = await floatWindows();
      const facts = id && (await windowFacts(id));
      return facts && facts.viewable && facts.name === args.title && (await managed(id)).frameOrigin && id;
    }, { what: `the floating window "${args.title}" on screen` });
  };

  before(async () => {
    server = createServer((request, response) => {
      response.writeHead(200, { "Content-Type": "text/html" });
      response.end(request.url === "/hostile" ? HOSTILE : "");
    });
    await new Promise((resolve) => server.listen(PLAYER_PORT, "127.0.0.1", resolve));
  });
  after(async () => {
    await new Promise((resolve) => server?.close(resolve));
  });
  const app = programForSuite({
    async ready() {
      mainId = await waitFor(() => findWindow("main"), { what: "window main" });
    },
  });
  beforeEach(async () => {
    for (const id of await floatWindows()) await sh(XCLOSE, [id]).catch(() => {});
    await waitFor(async () => (await labels()).join() === "main", { what: "window main alone" });
    await sh("xdotool", ["windowactivate", "--sync", mainId]);
    await waitFor(async () => (await activeWindow()) === Number(mainId), { what: "window main focused" });
  });

  it("opens one window above all others, on every workspace, at the asked size and place, without focus", async () => {
    const floatId = await opened(ARGS);
    const facts = await windowFacts(floatId);
    assert.deepEqual({ width: facts.width, height: facts.height, name: facts.name },
      { width: 356, height: 236, name: "First float" });
    assert.deepEqual(await managed(floatId), { above: true, everyWorkspace: true, frameOrigin: [1100, 640] });
    // The window manager decides on focus as it maps a window.
    assert.equal(await activeWindow(), Number(mainId));
    assert.deepEqual(await labels(), ["float", "main"]);
  });

  it("replaces the floating window when asked again: there is only ever one", async () => {
    const floatId = await opened(ARGS);
    assert.deepEqual(await open({ ...ARGS, title: "Second float", x: null, y: null, focus: true }), { ok: true, value: null });
    const second = await waitFor(async () => {
      const ids = await floatWindows();
      return ids.length === 1 && ids[0] !== floatId && (await windowFacts(ids[0])).viewable && ids[0];
    }, { what: "the second floating window in place of the first" });
    await assert.rejects(sh("xwininfo", ["-id", floatId]));
    const facts = await windowFacts(second);
    assert.deepEqual({ width: facts.width, height: facts.height, name: facts.name },
      { width: 356, height: 236, name: "Second float" });
    assert.equal((await managed(second)).above, true);
    await waitFor(async () => (await activeWindow()) === Number(second), { what: "the focused floating window" });
    assert.deepEqual(await labels(), ["float", "main"]);
  });

  it("runs its page with the floating window's permissions, and hands its new windows to the browser", async () => {
    await opened(ARGS);
    const main = await app.browser.getWindowHandle();
    const handles = await waitFor(async () => {
      const all = await app.browser.getWindowHandles();
      return all.length === 2 && all;
    }, { what: "the floating page in the driver's reach" });
    await app.browser.switchToWindow(handles.find((handle) => handle !== main));
    try {
      assert.equal(await app.browser.execute(() => window.__shell.label), "float");
      assert.deepEqual(await invoke(app.browser, "window.show", { label: "main" }),
        { ok: false, error: "window.show is not allowed in window float" });
      assert.deepEqual(await invoke(app.browser, "window.destroy", { label: "main" }),
        { ok: false, error: "Window main cannot be destroyed from a page" });
      assert.equal((await invoke(app.browser, "app.version")).ok, true);
      // A real click: a page may open windows only from a user's gesture.
      await app.browser.execute(() => {
        const button = document.createElement("button");
        button.id = "open-web";
        button.style.cssText = "position:fixed;left:0;top:0;width:200px;height:60px;z-index:99999";
        button.onclick = () => window.open("https://example.org/from-the-floating-window");
        document.body.appendChild(button);
      });
      await realClick(app.browser, "float", "#open-web");
      await waitFor(() => app.home.opened().includes("https://example.org/from-the-floating-window"),
        { what: "the address in the browser" });
      // ... and no window came of it.
      assert.deepEqual(await app.browser.getWindowHandles(), handles);
    } finally {
      await app.browser.switchToWindow(main);
    }
  });

  it("refuses bad arguments with a clear error and changes no window", async () => {
    const floatId = await opened(ARGS);
    const mark = await app.browser.execute(() => (window.__mark = Math.random()));
    const notAPage = (url) => `"${url}" is not a page of the application`;
    for (const [args, error] of [
      [{ ...ARGS, label: "main" }, 'argument "label" must be "float"'],
      [{ ...ARGS, label: "" }, 'argument "label" must be "float"'],
      [{ ...ARGS, label: "main " }, 'argument "label" must be "float"'],
      [{ ...ARGS, url: `${PLAYER}/evil` }, notAPage(`${PLAYER}/evil`)],
      [{ ...ARGS, url: "file:///etc/passwd" }, notAPage("file:///etc/passwd")],
      [{ ...ARGS, url: "../index.html" }, notAPage("../index.html")],
      [{ ...ARGS, url: "%2e%2e/index.html" }, notAPage("%2e%2e/index.html")],
      [{ ...ARGS, width: -356 }, 'argument "width" must be at least 1'],
      [{ ...ARGS, minHeight: 0 }, 'argument "minHeight" must be at least 1'],
      [{ ...ARGS, focus: "yes" }, 'argument "focus" must be true or false'],
      [{ ...ARGS, label: undefined }, 'argument "label" is missing'],
      [{ ...ARGS, extra: 1 }, 'unknown argument "extra"'],
    ]) {
      assert.deepEqual(await open(args), { ok: false, error }, JSON.stringify(args));
    }
    // Window main is the one it was, with its page; the floating window stays.
    assert.equal(await findWindow("main"), mainId);
    assert.equal(await app.browser.execute(() => window.__mark), mark);
    assert.deepEqual(await floatWindows(), [floatId]);
    assert.deepEqual(await labels(), ["float", "main"]);
  });

  it("is never larger than the work area of its screen, nor is its minimum", async () => {
    const largest = { width: 16383, height: 16383, minWidth: 16383, minHeight: 16383 };
    const floatId = await opened({ ...ARGS, ...largest, x: 0, y: 0, title: "Largest" });
    // The screen of the test session, less nothing: its window manager
    // reserves no panel.
    const screen = (await sh("xwininfo", ["-root"])).match(/Width: (\d+)[\s\S]*Height: (\d+)/).slice(1).map(Number);
    const facts = await windowFacts(floatId);
    assert.ok(facts.width <= screen[0] && facts.height <= screen[1], JSON.stringify({ facts, screen }));
    const hints = await sh("xprop", ["-id", floatId, "WM_NORMAL_HINTS"]);
    const minimum = hints.match(/program specified minimum size: (\d+) by (\d+)/).slice(1).map(Number);
    assert.ok(minimum[0] <= screen[0] && minimum[1] <= screen[1], hints);
  });

  it("takes a position that is not a number (NaN reaches it as null) as no position", async () => {
    const { value } = await inPage(app.browser, async (args) => {
      const response = await fetch("ipc://localhost/open_float_window", {
        method: "POST", body: JSON.stringify({ ...args, x: Number.NaN, title: "Placed by the system" }),
      });
      return response.json();
    }, ARGS);
    assert.deepEqual(value, { ok: true, value: null });
    await waitFor(async () => {
      const ids = await floatWindows();
      return ids.length === 1 && (await windowFacts(ids[0])).name === "Placed by the system";
    }, { what: "the floating window placed by the system" });
  });

  it("cannot be asked for by a hostile page in the player frame's place", async () => {
    const floatId = await opened(ARGS);
    const { value, error } = await inPage(app.browser, async (src) => {
      const reported = new Promise((resolve) =>
        window.addEventListener("message", function on(event) {
          if (!event.data?.fromFrame) return;
          window.removeEventListener("message", on);
          resolve(event.data.value);
        }));
      const frame = document.createElement("iframe");
      frame.src = src;
      document.body.appendChild(frame);
      return reported;
    }, `${PLAYER}/hostile`);
    assert.equal(error, undefined);
    for (const answer of value) assert.match(answer, /^refused: |"ok":false/);
    assert.deepEqual(await floatWindows(), [floatId]);
    assert.equal((await windowFacts(floatId)).name, ARGS.title);
    assert.equal(await findWindow("main"), mainId);
  });
});
