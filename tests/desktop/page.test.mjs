// The page side of the real program: the assets it is served, the
// content-security policy it runs under, and the bridge's checks.
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { after, before, describe, it } from "node:test";
import { PLAYER_PORT, VERSION, inPage, invoke, programForSuite, receivedEvents, recordEvents, waitFor } from "./harness.mjs";

describe("pages of the program", () => {
  let frameServer;
  const app = programForSuite();

  before(async () => {
    // The player host of this build: a page that tries the bridge from a
    // cross-origin frame and reports what happened to its parent.
    frameServer = createServer((request, response) => {
      response.writeHead(200, { "Content-Type": "text/html" });
      response.end(`<!doctype html><script>
        const report = (result) => parent.postMessage({ fromFrame: true, shell: typeof window.__shell, ...result }, "*");
        fetch("ipc://localhost/opener.open_url", {
          method: "POST",
          headers: { "Content-Type": "application/json" },
          body: JSON.stringify({ url: "https://example.org/from-the-frame" }),
        }).then((r) => r.text().then((body) => report({ status: r.status, body })),
                (error) => report({ failed: String(error) }));
      </script>`);
    });
    await new Promise((resolve) => frameServer.listen(PLAYER_PORT, "127.0.0.1", resolve));
  });
  after(async () => {
    await new Promise((resolve) => frameServer?.close(resolve));
  });

  it("serves index.html with the policy, its hashes and nosniff", async () => {
    const { value } = await inPage(app.browser, async () => {
      const response = await fetch("/index.html");
      return {
        status: response.status,
        type: response.headers.get("content-type"),
        nosniff: response.headers.get("x-content-type-options"),
        csp: response.headers.get("content-security-policy"),
      };
    });
    assert.equal(value.status, 200);
    assert.equal(value.type, "text/html; charset=utf-8");
    assert.equal(value.nosniff, "nosniff");
    const directives = Object.fromEntries(
      value.csp.split("; ").map((d) => [d.split(" ")[0], d.split(" ").slice(1)]),
    );
    assert.deepEqual(Object.keys(directives).sort(),
      ["connect-src", "default-src", "frame-src", "img-src", "media-src", "script-src", "style-src"]);
    assert.equal(directives["script-src"][0], "'self'");
    const hashes = directives["script-src"].slice(1);
    assert.ok(hashes.length >= 3, "injected scripts, the window's label and the page's inline script");
    for (const hash of hashes) assert.match(hash, /^'sha256-[A-Za-z0-9+/]{43}='$/);
    assert.deepEqual(directives["frame-src"], [`http://127.0.0.1:${PLAYER_PORT}`]);
    assert.deepEqual(directives["style-src"], ["'self'", "'unsafe-inline'"]);
  });

  it("answers paths outside its table with not found", async () => {
    for (const path of ["/nope.js", "/assets/missing.css", "/assets/..%2Findex.html", "/index.html/"]) {
      const { value } = await inPage(app.browser, async (p) => (await fetch(p)).status, path);
      assert.equal(value, 404, path);
    }
  });

  it("runs the boot page's inline script only with its exact text", async () => {
    const { value } = await inPage(app.browser, async () => {
      const html = await (await fetch("/index.html")).text();
      const original = html.match(/<script>([\s\S]*?)<\/script>/)[1];
      const changed = original.replace('mode = "system"', 'mode = "dark"  ');
      const violations = [];
      document.addEventListener("securitypolicyviolation", (e) => violations.push(e.violatedDirective));
      // An inserted inline script runs, or is refused, as it is inserted.
      const attempt = (text) => {
        localStorage.removeItem("vm.settings.v1");
        document.documentElement.removeAttribute("data-theme");
        const script = document.createElement("script");
        script.textContent = text;
        document.head.appendChild(script);
        return document.documentElement.getAttribute("data-theme");
      };
      const ran = attempt(original);
      const reported = new Promise((resolve) => document.addEventListener("securitypolicyviolation", resolve, { once: true }));
      const refused = attempt(changed);
      await reported;
      return { original: ran, changed: refused, violations };
    });
    assert.equal(value.original, "light", "the exact text runs");
    assert.equal(value.changed, null, "one changed character stops it");
    assert.ok(value.violations.includes("script-src") || value.violations.includes("script-src-elem"), value.violations);
  });

  it("refuses code built from text", async () => {
    const { value } = await inPage(app.browser, async () => {
      const attempt = (f) => {
        try {
          f();
          return "ran";
        } catch (error) {
          return error.name;
        }
      };
      return { eval: attempt(() => window.eval("1 + 1")), fn: attempt(() => Function("return 1")()) };
    });
    assert.deepEqual(value, { eval: "EvalError", fn: "EvalError" });
  });

  it("refuses a frame of the app's own page", async () => {
    const { value } = await inPage(app.browser, async () => {
      const violations = [];
      document.addEventListener("securitypolicyviolation", (e) => violations.push(e.violatedDirective + " " + e.blockedURI));
      const reported = new Promise((resolve) => document.addEventListener("securitypolicyviolation", resolve, { once: true }));
      const frame = document.createElement("iframe");
      frame.src = "app://localhost/index.html";
      document.body.appendChild(frame);
      await reported;
      frame.remove();
      return violations;
    });
    assert.ok(value.some((v) => v.startsWith("frame-src")), JSON.stringify(value));
  });

  it("refuses a bridge call from a cross-origin frame before it runs", async () => {
    const { value } = await inPage(app.browser, async (port) => {
      const report = new Promise((resolve) =>
        window.addEventListener("message", (e) => e.data?.fromFrame && resolve(e.data)));
      const frame = document.createElement("iframe");
      frame.src = `http://127.0.0.1:${port}/`;
      document.body.appendChild(frame);
      const result = await Promise.race([report, new Promise((r) => setTimeout(() => r({ timeout: true }), 5000))]);
      frame.remove();
      return result;
    }, PLAYER_PORT);
    assert.equal(value.timeout, undefined, "the frame loaded and reported");
    assert.equal(value.shell, "undefined", "the frame has no bridge object");
    assert.ok(value.failed || value.status === 403, JSON.stringify(value));
    // A call the page may make, opened after anything the frame set off.
    const sentinel = "https://example.org/after-the-frame";
    assert.equal((await invoke(app.browser, "opener.open_url", { url: sentinel })).ok, true);
    await waitFor(() => app.home.opened().includes(sentinel), { what: "the page's own call" });
    assert.deepEqual(app.home.opened(), [sentinel], "the frame opened nothing");
  });

  it("answers the app's own commands and service calls by the window's permission set", async () => {
    const cases = [
      ["app.name", {}, { ok: true, value: "Orvello" }],
      ["app.version", {}, { ok: true, value: VERSION }],
      ["app.identifier", {}, { ok: true, value: "org.orvello.desktop" }],
      ["open_float_windw", {}, { ok: false, error: "Command open_float_windw not found" }],
      ["process.exit", {}, { ok: false, error: "process.exit is not allowed in window main" }],
      ["dialog.open", {}, { ok: false, error: "dialog.open is not allowed in window main" }],
      ["updater.download_and_install", { version: "1.0.0" },
        { ok: false, error: "the last check offered no update to version 1.0.0" }],
      ["window.set_fullscreen", { fullscreen: "yes" }, { ok: false, error: 'argument "fullscreen" must be true or false' }],
      ["window.show", { label: "float" }, { ok: false, error: 'No window labelled "float"' }],
    ];
    for (const [operation, args, want] of cases) {
      assert.deepEqual(await invoke(app.browser, operation, args), want, operation);
    }
  });

  it("answers a malformed body with an error and goes on answering", async () => {
    const { value } = await inPage(app.browser, async () => {
      const call = (body) => fetch("ipc://localhost/app.version", { method: "POST", body }).then((r) => r.json());
      return [await call("{not json"), await call("[]"), await call("{}")];
    });
    assert.equal(value[0].ok, false);
    assert.match(value[0].error, /not valid JSON/);
    assert.match(value[1].error, /must be a JSON object/);
    assert.deepEqual(value[2], { ok: true, value: VERSION });
  });

  it("delivers events to listening pages of the target label only", async () => {
    await recordEvents(app.browser, ["test:ping", "test:last"]);
    const payload = { text: "</script>\u2028'\"", n: 1 };
    assert.equal((await invoke(app.browser, "event.emit_to", { target: "float", event: "test:ping", payload })).ok, true);
    assert.equal((await invoke(app.browser, "event.emit_to", { target: "main", event: "test:ping", payload })).ok, true);
    assert.equal((await invoke(app.browser, "event.emit", { event: "test:other", payload })).ok, true);
    // Events reach a page in the order they were sent: once a last one has
    // arrived, any earlier one that was going to has too.
    const sentAfter = async (count) => {
      assert.equal((await invoke(app.browser, "event.emit_to", { target: "main", event: "test:last", payload: count })).ok, true);
      return waitFor(async () => {
        const events = await receivedEvents(app.browser);
        return events.filter((e) => e.event === "test:last").length === count && events;
      }, { what: "the last event" });
    };
    assert.deepEqual(await sentAfter(1), [{ event: "test:ping", payload }, { event: "test:last", payload: 1 }]);

    assert.equal((await invoke(app.browser, "event.unlisten", { event: "test:ping" })).ok, true);
    await invoke(app.browser, "event.emit", { event: "test:ping", payload: 2 });
    assert.deepEqual((await sentAfter(2)).map((e) => e.event), ["test:ping", "test:last", "test:last"], "no delivery after unlisten");
    assert.match((await invoke(app.browser, "event.emit", { event: "bad name!" })).error, /invalid event name/);
  });
});
