// A hostile page in the player frame's place: the player host of the fixture
// program (the one loopback origin its policy allows in frames) serves pages
// that try to frame the app, load its assets, save files, move the top frame
// and call the bridge. None of it may work.
import assert from "node:assert/strict";
import { existsSync, readdirSync, statSync } from "node:fs";
import { createServer } from "node:http";
import path from "node:path";
import { after, before, describe, it } from "node:test";
import { PLAYER_PORT, TEST_BUILD, VERSION, inPage, invoke, openConsented, programForSuite, realClick, waitFor } from "./harness.mjs";

const PLAYER = `http://127.0.0.1:${PLAYER_PORT}`;
// What the player frame must carry: scripts, its own storage, presentation,
// and popups (which the new-window handler hands to the browser); never the
// top frame's navigation, downloads, forms or modal dialogs.
const PLAYER_SANDBOX = "allow-scripts allow-same-origin allow-presentation allow-popups";

const page = (body) => `<!doctype html><meta charset="utf-8"><body>${body}</body>`;
const report = (expression) =>
  `<script>Promise.resolve(${expression}).then((value) => parent.postMessage({ fromFrame: true, value }, "*"));</script>`;

// Pages of the hostile player host, by path.
const PAGES = {
  "/nest": page(`<iframe id="inner" src="app://localhost/index.html#/settings"></iframe>${report(`"framed"`)}`),
  "/assets": page(`<script>
    const asset = new URLSearchParams(location.search).get("asset");
    const load = (tag, attributes) => new Promise((resolve) => {
      const element = document.createElement(tag);
      Object.assign(element, attributes);
      element.onload = () => resolve("loaded");
      element.onerror = () => resolve("refused");
      document.body.appendChild(element);
    });
    Promise.all([
      load("img", { src: "app://localhost/" + asset }),
      load("img", { src: "app://localhost/" + asset + "?hidden", referrerPolicy: "no-referrer" }),
      load("img", { src: "app://localhost/" + asset + "?cors", crossOrigin: "anonymous" }),
      load("script", { src: "app://localhost/" + asset + "?script" }),
      fetch("app://localhost/" + asset).then((r) => "read " + r.status, () => "refused"),
    ]).then((value) => parent.postMessage({ fromFrame: true, value }, "*"));
  </script>`),
  "/drop": page(`<iframe src="/dropped.desktop"></iframe>`),
  "/moves-top": page(`<button id="go" style="width:200px;height:60px">go</button><script>
    const to = new URLSearchParams(location.search).get("to");
    const attempt = () => { try { top.location = to; return "asked"; } catch (error) { return String(error); } };
    go.onclick = () => { document.title = attempt(); };
    parent.postMessage({ fromFrame: true, value: { withoutGesture: attempt() } }, "*");
  </script>`),
  "/history": page(`<script>
    history.go(Number(new URLSearchParams(location.search).get("steps")));
    parent.postMessage({ fromFrame: true, value: "moved" }, "*");
  </script>`),
  "/popup": page(`<a id="out" target="_blank" href="https://example.org/from-the-player-frame"
    style="display:block;width:200px;height:60px">out</a>
    ${report(`({ storage: (localStorage.setItem("k", "v"), localStorage.getItem("k")) })`)}`),
  "/flood": page(`<button id="flood" style="width:200px;height:60px">flood</button><script>
    let round = 0;
    flood.onclick = () => {
      round++;
      for (let i = 0; i < 10; i++) window.open("https://example.org/flood-" + round + "-" + i);
      for (let i = 0; i < 10; i++) {
        const link = Object.assign(document.createElement("a"), { target: "_blank", href: "https://example.org/link-" + round + "-" + i });
        document.body.appendChild(link);
        link.click();
      }
    };
    parent.postMessage({ fromFrame: true, value: "ready" }, "*");
  </script>`),
};

describe("a hostile page in the player frame's place", () => {
  let server;
  const served = [];
  const app = programForSuite({ env: (home) => ({ HOME: home.dir }) });

  // Puts a frame of the hostile host into the app's page and answers what the
  // frame reports (scripts in it post one message).
  const frame = (pathname, { sandbox } = {}) =>
    inPage(app.browser, async (src, sandboxTokens) => {
      document.querySelectorAll("iframe.hostile").forEach((old) => old.remove());
      const reported = new Promise((resolve) =>
        window.addEventListener("message", function on(event) {
          if (!event.data?.fromFrame) return;
          window.removeEventListener("message", on);
          resolve(event.data.value);
        }));
      const element = document.createElement("iframe");
      element.className = "hostile";
      element.style.cssText = "position:fixed;left:0;top:0;width:400px;height:300px;z-index:9999";
      if (sandboxTokens) element.setAttribute("sandbox", sandboxTokens);
      element.src = src;
      document.body.appendChild(element);
      return reported;
    }, PLAYER + pathname, sandbox ?? null).then(({ value, error }) => {
      if (error) throw new Error(error);
      return value;
    });

  // A value only the page that is loaded now holds: gone if the top frame
  // moved or was replaced.
  const markPage = () => app.browser.execute(() => (window.__mark = Math.random()));
  const pageMark = () => app.browser.execute(() => window.__mark ?? null);
  const topAddress = () => app.browser.execute(() => location.href);

  before(async () => {
    server = createServer((request, response) => {
      const url = new URL(request.url, PLAYER);
      served.push(url.pathname + url.search);
      if (url.pathname === "/dropped.desktop") {
        response.writeHead(200, {
          "Content-Type": "application/x-desktop",
          "Content-Disposition": "attachment; filename=dropped.desktop",
        });
        response.end("[Desktop Entry]\nType=Application\nExec=false\n");
        return;
      }
      response.writeHead(PAGES[url.pathname] ? 200 : 404, { "Content-Type": "text/html" });
      response.end(PAGES[url.pathname] ?? "");
    });
    await new Promise((resolve) => server.listen(PLAYER_PORT, "127.0.0.1", resolve));
  });
  after(async () => {
    await new Promise((resolve) => server?.close(resolve));
  });

  it("cannot show a page of the app inside itself, and the app's pages say so", async () => {
    const { value } = await inPage(app.browser, async () =>
      (await fetch("/index.html")).headers.get("x-frame-options"));
    assert.equal(value, "DENY");

    assert.equal(await frame("/nest"), "framed");
    // Into the player frame, then into the frame it made (the driver waits
    // for the frame's load to end): no page of ours runs there, so nothing
    // there can call the bridge.
    await app.browser.switchToFrame(await app.browser.$("iframe.hostile"));
    await app.browser.switchToFrame(await app.browser.$("#inner"));
    const inner = await app.browser.execute(() => ({
      address: location.href,
      bridge: typeof window.__shell,
      app: document.getElementById("root") !== null,
    }));
    await app.browser.switchToFrame(null);
    assert.notEqual(inner.address.slice(0, 16), "app://localhost/", JSON.stringify(inner));
    assert.deepEqual({ bridge: inner.bridge, app: inner.app }, { bridge: "undefined", app: false });
  });

  it("cannot load the app's assets, its images among them", async () => {
    const script = await app.browser.execute(
      () => [...document.querySelectorAll("script[src]")].map((s) => new URL(s.src).pathname.slice(1))[0]);
    assert.ok(script, "the page names its script");
    // The poster's name is hashed from its content: it would tell the build.
    const poster = readdirSync(path.join(TEST_BUILD, "dist-fixture/assets")).find((name) => name.endsWith(".jpg"));
    assert.ok(poster, "the build has its poster");
    for (const asset of [script, "logo.png", "developed-with-youtube-dark.png", `assets/${poster}`]) {
      assert.deepEqual(await frame(`/assets?asset=${encodeURIComponent(asset)}`),
        ["refused", "refused", "refused", "refused", "refused"], asset);
      // The app's own page still loads the same file.
      const { value } = await inPage(app.browser, async (file) => (await fetch("/" + file)).status, asset);
      assert.equal(value, 200, asset);
    }
  });

  it("cannot save a file", async () => {
    await frame("/popup"); // a page that reports at once, to put the drop after it
    await inPage(app.browser, async (src) => {
      const element = document.createElement("iframe");
      element.className = "hostile";
      element.src = src;
      document.body.appendChild(element);
    }, `${PLAYER}/drop`);
    await waitFor(() => served.includes("/dropped.desktop"), { what: "the attachment's request" });
    // Two calls through the program after the answer: a download would have begun.
    for (let i = 0; i < 2; i++) assert.equal((await invoke(app.browser, "app.version")).ok, true);
    const found = [];
    const walk = (dir) => {
      for (const name of readdirSync(dir)) {
        const full = path.join(dir, name);
        if (statSync(full).isDirectory()) walk(full);
        else if (name.startsWith("dropped")) found.push(full);
      }
    };
    walk(app.home.dir);
    assert.deepEqual(found, []);
    assert.equal(existsSync(path.join(app.home.dir, "Downloads", "dropped.desktop")), false);
  });

  it("cannot move or replace the top frame, with or without a gesture", async () => {
    const before = await topAddress();
    const cases = [
      ["to another route of the app", `app://localhost/index.html#/settings`, { sandbox: PLAYER_SANDBOX }],
      ["to an outside address", `${PLAYER}/outside?q=secret`, { sandbox: PLAYER_SANDBOX }],
      ["to an outside address, unsandboxed", `${PLAYER}/outside?q=unsandboxed`, {}],
      // Frames of ours are sandboxed; one that is not still cannot replace
      // the app's page nor move it to another of its routes.
      ["to another page of the app, unsandboxed", "app://localhost/index.html?x", {}],
      ["to another route of the app, unsandboxed", "app://localhost/index.html#/float?id=x&v=y", {}],
    ];
    for (const [what, to, options] of cases) {
      await markPage();
      const mark = await pageMark();
      const reported = await frame(`/moves-top?to=${encodeURIComponent(to)}`, options);
      assert.ok(reported.withoutGesture !== "asked" || options.sandbox === undefined, `${what}: ${JSON.stringify(reported)}`);
      // A real click in the frame: a user's gesture.
      await app.browser.switchToFrame(await app.browser.$("iframe.hostile"));
      await app.browser.$("#go").click();
      await app.browser.switchToFrame(null);
      assert.equal(await topAddress(), before, what);
      assert.equal(await pageMark(), mark, `${what}: the same page`);
    }
    assert.deepEqual(served.filter((p) => p.startsWith("/outside")), [], "no request of the top frame left");
  });

  it("cannot move the app through its history, while the app's own back and forward still do", async () => {
    const { browser } = app;
    const heading = () => browser.execute(() => document.querySelector("main h1")?.textContent ?? null);
    const showsHeading = (text) => waitFor(async () => (await heading()) === text, { what: `the page "${text}"` });
    await openConsented(browser);
    await showsHeading("Home");
    // Through the app's own links, as its user moves.
    for (const [link, title] of [["New videos", "New videos"], ["Live streams", "Live streams"]]) {
      await browser.$("aside").$(`a=${link}`).click();
      await showsHeading(title);
    }
    const live = await topAddress();
    await browser.execute(() => {
      window.__popstates = 0;
      window.addEventListener("popstate", () => window.__popstates++);
      // The shell's word on each move, as the page's guard gets it.
      window.__verdicts = [];
      window.addEventListener("__shell_history", (event) => window.__verdicts.push(event.detail));
    });
    await markPage();
    const mark = await pageMark();
    const verdicts = (count) =>
      waitFor(async () => {
        const seen = await browser.execute(() => window.__verdicts);
        return seen.length >= count && seen;
      }, { what: `${count} verdicts` });

    // Two steps back, asked for by the player frame: the move is made by the
    // engine, kept from the page and undone.
    assert.equal(await frame("/history?steps=-2", { sandbox: PLAYER_SANDBOX }), "moved");
    const undone = await verdicts(2);
    assert.deepEqual(undone.map((v) => v.keep), [false, false]);
    assert.equal(undone[1].url, live);
    assert.equal(await topAddress(), live);
    assert.equal(await heading(), "Live streams");
    assert.equal(await browser.execute(() => window.__popstates), 0, "the page saw no move");
    assert.equal(await pageMark(), mark);
    await browser.execute(() => document.querySelectorAll("iframe.hostile").forEach((old) => old.remove()));

    // The app's own buttons move as before.
    await browser.$('button[aria-label="Back"]').click();
    await showsHeading("New videos");
    assert.deepEqual((await verdicts(3))[2], { keep: true, url: await topAddress() });
    await browser.$('button[aria-label="Forward"]').click();
    await showsHeading("Live streams");
    assert.equal(await topAddress(), live);
    assert.equal(await browser.execute(() => window.__popstates), 2);
    assert.equal(await pageMark(), mark);
  });

  it("keeps the app's page when the page itself asks for an outside address or a blank one", async () => {
    const before = await topAddress();
    for (const to of [`${PLAYER}/outside?q=from-the-page`, "about:blank", "data:text/html,replaced"]) {
      await markPage();
      const mark = await pageMark();
      await app.browser.execute((address) => { location.href = address; }, to);
      assert.equal(await topAddress(), before, to);
      assert.equal(await pageMark(), mark, `${to}: the same page`);
    }
    assert.deepEqual(served.filter((p) => p.startsWith("/outside")), []);
  });

  it("still plays its part when sandboxed: scripts, its own storage, popups to the browser", async () => {
    assert.deepEqual(await frame("/popup", { sandbox: PLAYER_SANDBOX }), { storage: "v" });
    await realClick(app.browser, "main", "#out", { frame: "iframe.hostile" });
    await waitFor(() => app.home.opened().includes("https://example.org/from-the-player-frame"),
      { what: "the popup's address at the browser" });
  });

  it("opens at most one outside address for each click, however many it asks for", async () => {
    const flooded = () => app.home.opened().filter((url) => /\/(flood|link)-/.test(url));
    assert.equal(await frame("/flood", { sandbox: PLAYER_SANDBOX }), "ready");
    // Asked for without a click: nothing.
    await app.browser.switchToFrame(await app.browser.$("iframe.hostile"));
    await app.browser.execute(() => document.getElementById("flood").click());
    await app.browser.switchToFrame(null);
    for (const round of [1, 2]) {
      await realClick(app.browser, "main", "#flood", { frame: "iframe.hostile" });
      await waitFor(() => flooded().length >= round, { what: `the address of click ${round}` });
    }
    // A sentinel opened after the clicks: whatever they opened is in by then.
    const sentinel = "https://example.org/sentinel-after-the-flood";
    assert.deepEqual(await invoke(app.browser, "opener.open_url", { url: sentinel }), { ok: true, value: null });
    await waitFor(() => app.home.opened().includes(sentinel), { what: "the sentinel" });
    assert.deepEqual(flooded(), ["https://example.org/flood-2-0", "https://example.org/flood-3-0"]);
  });

  it("gets a clear error from every operation for deep, huge, broken and extra arguments, and changes nothing", async () => {
    const operations = (await import("../../config/permissions/main-window.json", { with: { type: "json" } })).default
      .permissions;
    const deep = "[".repeat(100000) + "]".repeat(100000);
    // Over each operation's body limit: 1 MiB, or the file writer's 24 MiB.
    const overLimit = (operation) => (operation === "fs.write_text_file" ? 25 : 2) * 1024 * 1024;
    const bodies = (operation) => [
      ["nested 100,000 deep", `{"payload": ${deep}}`, /nested deeper than 32 levels/],
      ["over its size limit", JSON.stringify({ payload: "x".repeat(overLimit(operation)) }), /too large/],
      ["not UTF-8", null, /not UTF-8/],
      ["an extra argument", JSON.stringify({ surely_not_an_argument: 1 }), /unknown argument "surely_not_an_argument"/],
    ];
    for (const operation of operations) {
      for (const [what, body, error] of bodies(operation)) {
        const { value } = await inPage(app.browser, async (op, text) => {
          const raw = text ?? new Uint8Array([0x7b, 0x22, 0x61, 0x22, 0x3a, 0x22, 0xff, 0xfe, 0x22, 0x7d]);
          const response = await fetch("ipc://localhost/" + op, { method: "POST", body: raw });
          return { status: response.status, answer: await response.json() };
        }, operation, body);
        assert.equal(value.answer.ok, false, `${operation}, ${what}`);
        assert.match(value.answer.error, error, `${operation}, ${what}`);
      }
    }
    // Still running, still one window, nothing opened.
    assert.deepEqual(await invoke(app.browser, "app.version"), { ok: true, value: VERSION });
    assert.deepEqual(await invoke(app.browser, "window.list"), { ok: true, value: ["main"] });
  });

  it("cannot destroy window main, from its own page or naming it", async () => {
    for (const args of [{}, { label: "main" }]) {
      assert.deepEqual(await invoke(app.browser, "window.destroy", args),
        { ok: false, error: "Window main cannot be destroyed from a page" });
    }
    assert.deepEqual(await invoke(app.browser, "window.is_visible"), { ok: true, value: true });
  });
});
