// Window permission sets in the real program, with both windows open: what
// the floating window's page may and may not call, what window main may, what
// neither may, and that a page of another origin (the player frame) may call
// nothing at all. Every test starts with window main alone and opens the
// windows it needs.
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { after, before, beforeEach, describe, it } from "node:test";
import {
  PLAYER_PORT, dragWindow, findWindow, invoke, processAlive, programForSuite, receivedEvents, recordEvents, sh, waitFor,
  windowOrigin,
} from "./harness.mjs";
import mainSet from "../../config/permissions/main-window.json" with { type: "json" };
import floatSet from "../../config/permissions/float-window.json" with { type: "json" };

const PLAYER = `http://127.0.0.1:${PLAYER_PORT}`;
const floatArgs = (label = "float") => ({
  label,
  url: "index.html#/float?id=v1&v=yt1&title=T&channel=C&start=0&play=0",
  title: `Window ${label}`,
  width: 356,
  height: 236,
  minWidth: 356,
  minHeight: 236,
  x: 200,
  y: 200,
  focus: false,
});
const notAllowed = (operation, label) => ({ ok: false, error: `${operation} is not allowed in window ${label}` });

// What no window may call, under the names a shell would give it.
const NO_WINDOW = [
  ["dialog.message", { message: "x" }],
  ["dialog.ask", { message: "x" }],
  ["dialog.confirm", { message: "x" }],
  ["dialog.open", {}],
  ["fs.read_text_file", { path: "/etc/hostname" }],
  ["fs.read_file", { path: "/etc/hostname" }],
  ["app.quit", {}],
  ["process.exit", { code: 0 }],
];

// Script dialogs and printing answer at once, without a window of their own.
const SCRIPT_DIALOGS = `[alert("x"), confirm("x"), prompt("x", "y"), print()]`;

// A page of another origin in the player frame's place: it calls every
// operation and the app's command, tries the script dialogs, and reports.
const hostilePage = (operations) => `<!doctype html><meta charset="utf-8"><script>
  const call = (operation) => fetch("ipc://localhost/" + operation, {
      method: "POST", headers: { "Content-Type": "application/json" }, body: "{}" })
    .then((response) => response.text(), (error) => "refused: " + String(error));
  Promise.all(${JSON.stringify(operations)}.map(call)).then((answers) => {
    const dialogs = ${SCRIPT_DIALOGS};
    parent.postMessage({ fromFrame: true, value: { answers, dialogs } }, "*");
  });
</script>`;

describe("window permission sets", () => {
  let server;
  let mainHandle;

  const visibleWindows = async () =>
    (await sh("xdotool", ["search", "--onlyvisible", "--name", "."]).catch(() => "")).split("\n").filter(Boolean).sort();

  // The driver's handle of the one window other than main.
  const otherHandle = () =>
    waitFor(async () => {
      const handles = await app.browser.getWindowHandles();
      return handles.length === 2 && handles.find((handle) => handle !== mainHandle);
    }, { what: "the second window's page in the driver's reach" });

  // Runs `body` with the driver in the other window's page.
  async function inOther(body) {
    await app.browser.switchToWindow(await otherHandle());
    try {
      return await body();
    } finally {
      await app.browser.switchToWindow(mainHandle);
    }
  }

  async function openWindow(label) {
    assert.deepEqual(await invoke(app.browser, "open_float_window", floatArgs(label)), { ok: true, value: null });
    const id = await waitFor(() => findWindow(label), { what: `window ${label}` });
    await inOther(() => waitFor(() => app.browser.execute(() => window.__shell?.label), { what: "the page's bridge" }));
    return id;
  }

  // The script dialogs and printing, from the page the driver is in.
  const scriptDialogs = () => app.browser.execute(`return ${SCRIPT_DIALOGS};`);

  before(async () => {
    const operations = [...new Set([...mainSet.permissions, ...floatSet.permissions, ...NO_WINDOW.map(([op]) => op),
      "open_float_window"])];
    server = createServer((request, response) => {
      response.writeHead(200, { "Content-Type": "text/html" });
      response.end(request.url === "/hostile" ? hostilePage(operations) : "");
    });
    await new Promise((resolve) => server.listen(PLAYER_PORT, "127.0.0.1", resolve));
  });
  after(async () => {
    await new Promise((resolve) => server?.close(resolve));
  });
  const app = programForSuite({
    async ready({ browser }) {
      mainHandle = await browser.getWindowHandle();
      await waitFor(() => findWindow("main"), { what: "window main" });
    },
  });
  beforeEach(async () => {
    for (const label of (await invoke(app.browser, "window.list")).value) {
      if (label !== "main") await invoke(app.browser, "window.destroy", { label });
    }
    await waitFor(async () => (await invoke(app.browser, "window.list")).value.join() === "main", { what: "window main alone" });
  });

  it("refuses the floating window's page what only window main may call, and nothing happens", async () => {
    await openWindow("float");
    const windows = await visibleWindows();
    const refused = [
      ["notification.is_permission_granted", {}],
      ["notification.request_permission", {}],
      ["notification.notify", { title: "From the floating window", body: "x" }],
      ["dialog.save", { defaultPath: "backup.json" }],
      ["fs.write_text_file", { path: `${app.home.dir}/written.txt`, contents: "x" }],
      ["opener.open_url", { url: "https://example.org/from-the-floating-window" }],
      ["process.restart", {}],
      ["updater.check", {}],
      ["updater.download_and_install", { version: "9.9.9" }],
      ["window.show", { label: "main" }],
      ["window.unminimize", {}],
      ["window.set_focus", {}],
    ];
    await inOther(async () => {
      for (const [operation, args] of refused) {
        assert.deepEqual(await invoke(app.browser, operation, args), notAllowed(operation, "float"), operation);
      }
    });
    // The same program, its windows as they were, nothing opened or written.
    assert.ok(app.programPids.every(processAlive));
    assert.deepEqual(await invoke(app.browser, "opener.open_url", { url: "https://example.org/sentinel" }),
      { ok: true, value: null });
    await waitFor(() => app.home.opened().includes("https://example.org/sentinel"), { what: "the sentinel address" });
    assert.deepEqual(app.home.opened(), ["https://example.org/sentinel"]);
    assert.deepEqual(await visibleWindows(), windows);
  });

  it("lets the floating window's page hand off, listen for a recall, go fullscreen and be dragged", async () => {
    await openWindow("float");
    await recordEvents(app.browser, ["float:progress", "float:return"]);
    await inOther(async () => {
      assert.deepEqual(await invoke(app.browser, "event.emit", { event: "float:progress", payload: null }),
        { ok: true, value: null });
      assert.deepEqual(await invoke(app.browser, "event.emit_to", { target: "main", event: "float:return", payload: null }),
        { ok: true, value: null });
    });
    await waitFor(async () => (await receivedEvents(app.browser)).length === 2, { what: "the hand-off events at main" });
    assert.deepEqual((await receivedEvents(app.browser)).map((e) => e.event).sort(), ["float:progress", "float:return"]);
    // The floating page hears the recall once it listens for it: it hands
    // the video back and ends its window. Until then the recall is sent again.
    await waitFor(async () => {
      assert.deepEqual(await invoke(app.browser, "event.emit_to", { target: "float", event: "float:recall", payload: null }),
        { ok: true, value: null });
      return !(await invoke(app.browser, "window.list")).value.includes("float");
    }, { what: "the floating window to leave on the recall", interval: 500 });
    const floatId = await openWindow("float");
    await inOther(async () => {
      for (const fullscreen of [true, false]) {
        assert.deepEqual(await invoke(app.browser, "window.set_fullscreen", { fullscreen }), { ok: true, value: null });
        await waitFor(async () => (await invoke(app.browser, "window.is_fullscreen")).value === fullscreen,
          { what: `fullscreen ${fullscreen}` });
      }
      // A drag region of its own, pressed and dragged with the real pointer.
      await app.browser.execute(() => {
        const region = document.createElement("div");
        region.setAttribute("data-shell-drag-region", "");
        region.style.cssText = "position:fixed;left:0;top:0;width:300px;height:80px;z-index:99999";
        document.body.appendChild(region);
      });
      const start = await windowOrigin(floatId);
      assert.equal(await dragWindow(app.browser, floatId, 40, 40), true, "the press starts a drag");
      const moved = await waitFor(async () => {
        const now = await windowOrigin(floatId);
        return now[0] !== start[0] && now;
      }, { what: "the floating window to move" });
      assert.ok(moved[0] > start[0] && moved[1] > start[1], `${start} -> ${moved}`);
    });
  });

  it("refuses message boxes, the open-file dialog, reading files, quitting and exiting in both windows", async () => {
    await openWindow("float");
    const windows = await visibleWindows();
    for (const label of ["main", "float"]) {
      const run = async () => {
        for (const [operation, args] of NO_WINDOW) {
          assert.deepEqual(await invoke(app.browser, operation, args), notAllowed(operation, label), operation);
        }
        assert.deepEqual(await scriptDialogs(), [null, false, null, null], `script dialogs in ${label}`);
      };
      if (label === "main") await run();
      else await inOther(run);
    }
    assert.ok(app.programPids.every(processAlive));
    assert.deepEqual(await visibleWindows(), windows);
    assert.deepEqual((await invoke(app.browser, "window.list")).value.sort(), ["float", "main"]);
  });

  it("lets window main destroy the floating window, and the floating window destroy itself", async () => {
    await openWindow("float");
    await recordEvents(app.browser, ["shell:window-destroyed"]);
    assert.deepEqual(await invoke(app.browser, "window.destroy", { label: "float" }), { ok: true, value: null });
    await waitFor(async () => (await findWindow("float")) === null, { what: "the floating window gone" });
    await waitFor(async () => (await receivedEvents(app.browser)).length === 1, { what: "the notice at main" });

    await openWindow("float");
    await inOther(async () => {
      const answer = await app.browser.executeAsync((done) => {
        fetch("ipc://localhost/window.destroy", { method: "POST", body: "{}" })
          .then((response) => response.text(), () => "gone before the answer")
          .then(done);
      });
      assert.ok(answer === "gone before the answer" || JSON.parse(answer).ok, answer);
    });
    await waitFor(async () => (await findWindow("float")) === null, { what: "the floating window gone" });
    assert.deepEqual((await invoke(app.browser, "window.list")).value, ["main"]);
  });

  it("makes no window of another label, and runs the app's command for the floating window's page too", async () => {
    // What a window of another label would be refused is the permission
    // table's (the native units): the command makes no such window.
    for (const label of ["elsewhere", "main", ""]) {
      assert.deepEqual(await invoke(app.browser, "open_float_window", floatArgs(label)),
        { ok: false, error: 'argument "label" must be "float"' }, label);
    }
    assert.deepEqual((await invoke(app.browser, "window.list")).value, ["main"]);
    const first = await openWindow("float");
    await inOther(async () => {
      // The page asks for its own window's replacement: it may be gone before the answer.
      const answer = await app.browser.executeAsync((args, done) => {
        fetch("ipc://localhost/open_float_window", { method: "POST", body: JSON.stringify(args) })
          .then((response) => response.text(), () => "gone before the answer")
          .then(done);
      }, { ...floatArgs("float"), title: "Window float again" });
      assert.ok(answer === "gone before the answer" || JSON.parse(answer).ok, answer);
    });
    await waitFor(async () => {
      const id = await findWindow("float");
      return id && id !== first && id;
    }, { what: "the floating window opened by the floating page" });
    assert.deepEqual(await invoke(app.browser, "window.destroy", { label: "float" }), { ok: true, value: null });
    await waitFor(async () => (await invoke(app.browser, "window.list")).value.length === 1, { what: "main alone" });
  });

  it("refuses every call of a page of another origin in the player frame, and its dialogs show nothing", async () => {
    const windows = await visibleWindows();
    const { answers, dialogs } = await app.browser.executeAsync((src, done) => {
      window.addEventListener("message", function on(event) {
        if (!event.data?.fromFrame) return;
        window.removeEventListener("message", on);
        done(event.data.value);
      });
      const frame = document.createElement("iframe");
      frame.src = src;
      document.body.appendChild(frame);
    }, `${PLAYER}/hostile`);
    assert.ok(answers.length > 30, `${answers.length} calls`);
    for (const answer of answers) assert.match(answer, /^refused: |"ok":false/);
    assert.deepEqual(dialogs, [null, false, null, null]);
    assert.ok(app.programPids.every(processAlive));
    assert.deepEqual(await visibleWindows(), windows);
    assert.deepEqual((await invoke(app.browser, "window.list")).value, ["main"]);
  });
});
