// The page side of the shell (web/platform: the bridge, events, window and
// application information) against the real program: the modules are bundled
// as they are and run in its page.
import assert from "node:assert/strict";
import path from "node:path";
import { before, describe, it } from "node:test";
import { build } from "vite";
import { ROOT, VERSION, findWindow, inPage, programForSuite, sh, waitFor } from "./harness.mjs";

async function bundlePlatform() {
  const result = await build({
    configFile: false,
    logLevel: "silent",
    build: {
      write: false,
      minify: false,
      target: "es2022",
      lib: { entry: path.join(ROOT, "tests/desktop/platformPage.ts"), formats: ["iife"], name: "platformPage" },
    },
  });
  return (Array.isArray(result) ? result[0] : result).output[0].code;
}

describe("page side of the shell", () => {
  let code;
  let windowId;

  before(async () => {
    code = await bundlePlatform();
  });
  const app = programForSuite({
    async ready({ browser }) {
      windowId = await waitFor(() => findWindow("main"), { what: "window main" });
      await browser.execute(code);
    },
  });

  const run = async (fn, ...args) => {
    const { value, error } = await inPage(app.browser, fn, ...args);
    assert.equal(error, undefined, error);
    return value;
  };

  it("answers the application's name, version and identifier, and refuses with the shell's words", async () => {
    const value = await run(async () => {
      const { app: info, bridge } = window.platform;
      const refused = await bridge.invoke("process.exit").catch((error) => ({ name: error.name, message: error.message }));
      return [await bridge.invoke("app.name"), await info.getVersion(), await bridge.invoke("app.identifier"), refused];
    });
    assert.deepEqual(value, [
      "Orvello",
      VERSION,
      "org.orvello.desktop",
      { name: "InvokeError", message: "process.exit is not allowed in window main" },
    ]);
  });

  it("delivers events to their handlers until they are removed", async () => {
    const value = await run(async () => {
      const { events } = window.platform;
      const seen = [];
      let lastArrived = () => undefined;
      const record = ({ event, payload }) => seen.push({ event, payload });
      const stopPing = await events.listen("test:ping", record);
      await events.listen("test:last", (event) => {
        record(event);
        lastArrived();
      });
      // Events arrive in the order they were sent: after the last, the rest.
      const sendLast = (n) => {
        const arrived = new Promise((resolve) => (lastArrived = resolve));
        return events.emitTo("main", "test:last", n).then(() => arrived);
      };
      await events.emitTo("main", "test:ping", { n: 1 });
      await events.emit("test:ping", { n: 2 });
      await events.emitTo("float", "test:ping", { n: 3 });
      await sendLast(1);
      stopPing();
      await events.emit("test:ping", { n: 4 });
      await sendLast(2);
      return seen;
    });
    assert.deepEqual(value, [
      { event: "test:ping", payload: { n: 1 } },
      { event: "test:ping", payload: { n: 2 } },
      { event: "test:last", payload: 1 },
      { event: "test:last", payload: 2 },
    ]);
  });

  it("acts on the current window and finds windows by label", async () => {
    const value = await run(async () => {
      const { shellWindow } = window.platform;
      const current = shellWindow.currentWindow();
      return {
        label: current.label,
        visible: await current.isVisible(),
        inner: await current.innerSize(),
        main: (await shellWindow.windowByLabel("main"))?.label ?? null,
        float: await shellWindow.windowByLabel("float"),
      };
    });
    assert.deepEqual(value, { label: "main", visible: true, inner: { width: 1240, height: 800 }, main: "main", float: null });
  });

  it("tells a window's own resize handler its new inner size", async () => {
    await run(async () => {
      window.resizes = [];
      await window.platform.shellWindow.currentWindow().onResized((size) => window.resizes.push(size));
    });
    await sh("xdotool", ["windowsize", windowId, "900", "600"]);
    const resizes = await waitFor(async () => {
      const seen = await app.browser.execute(() => JSON.stringify(window.resizes)).then(JSON.parse);
      return seen.some((size) => size.width < 1240) && seen;
    }, { what: "the resize handler" });
    assert.deepEqual(resizes.at(-1), await run(() => ({ width: window.innerWidth, height: window.innerHeight })));
  });
});
