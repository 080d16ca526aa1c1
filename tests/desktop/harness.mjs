// Helpers for driving the real program: a WebKitWebDriver session on the
// program, a throw-away home with a recording default browser, and X window
// facts. Everything started here is ended by its process id.
import { spawn, execFile } from "node:child_process";
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { after, afterEach, beforeEach } from "node:test";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { remote } from "webdriverio";

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
// The test build's own folder (scripts/test-build-env.sh names it too): every
// program and helper the tests start comes from here.
export const TEST_BUILD = path.join(ROOT, "build-test");
export const FIXTURE_BINARY = path.join(TEST_BUILD, "orvello-fixture");
// The fixture program built as the next version (build-fixture.sh).
export const NEXT_FIXTURE_BINARY = path.join(TEST_BUILD, "orvello-fixture-next");
export const PRODUCT_BINARY = path.join(TEST_BUILD, "orvello");
export const DISPLAY_UNITS = path.join(TEST_BUILD, "tests/native/display_units");
export const XCLOSE = path.join(TEST_BUILD, "xclose");
export const XWMSTATE = path.join(TEST_BUILD, "xwmstate");
export const VERSION = JSON.parse(readFileSync(path.join(ROOT, "package.json"), "utf8")).version;
// The ports the fixture programs were built with (fixture-ports.sh takes
// them; the last fixture build records them): the player host, the catalogue
// API (the only loopback one their policy lists) and the live TV stream.
const BUILT_PORTS = existsSync(path.join(TEST_BUILD, "fixture-ports"))
  ? readFileSync(path.join(TEST_BUILD, "fixture-ports"), "utf8").trim().split(/\s+/).map(Number)
  : [];
export const PLAYER_PORT = Number(process.env.ORVELLO_FIXTURE_PLAYER_PORT ?? BUILT_PORTS[0]);
export const API_PORT = Number(process.env.ORVELLO_FIXTURE_API_PORT ?? BUILT_PORTS[1]);
export const STREAM_PORT = Number(process.env.ORVELLO_FIXTURE_STREAM_PORT ?? BUILT_PORTS[2]);

const run = promisify(execFile);

export async function sh(command, args, options = {}) {
  const { stdout } = await run(command, args, { timeout: 10_000, ...options });
  return stdout;
}

export async function waitFor(check, { timeout = 15_000, interval = 50, what = "condition" } = {}) {
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    try {
      last = await check();
      if (last) return last;
    } catch (error) {
      last = error;
    }
    if (Date.now() > end) throw new Error(`timed out waiting for ${what} (last: ${String(last)})`);
    await new Promise((r) => setTimeout(r, interval));
  }
}

export function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function portOpen(port) {
  return new Promise((resolve) => {
    const socket = net.connect(port, "127.0.0.1");
    socket.once("connect", () => socket.end(() => resolve(true)));
    socket.once("error", () => resolve(false));
  });
}

// A session bus of a test's own that can start nothing: no notification
// server, no portals, no accessibility bus. `stop` ends it and removes its
// folder; `env` is this process's environment on it.
export async function startBareBus() {
  const dir = mkdtempSync(path.join(os.tmpdir(), "orvello-bus-"));
  const config = path.join(dir, "bus.conf");
  writeFileSync(config, `<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=${dir}/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
`);
  const daemon = spawn("dbus-daemon", ["--nofork", `--config-file=${config}`], { stdio: "ignore" });
  const ended = new Promise((resolve) => daemon.once("exit", resolve));
  const address = `unix:path=${dir}/bus`;
  const bus = {
    address,
    dir,
    env: { ...process.env, DBUS_SESSION_BUS_ADDRESS: address },
    async stop() {
      daemon.kill();
      await ended;
      rmSync(dir, { recursive: true, force: true });
    },
  };
  try {
    await waitFor(() => sh("test", ["-S", `${dir}/bus`]).then(() => true), { what: "the test's own bus" });
  } catch (error) {
    await bus.stop();
    throw error;
  }
  return bus;
}

// A fresh home: its own data (local storage), config, a documents folder
// named by the XDG user directories and a default handler for web, mail and
// telephone addresses that records what it was asked to open.
export function makeHome() {
  const dir = mkdtempSync(path.join(os.tmpdir(), "orvello-desktop-"));
  const data = path.join(dir, "data");
  const config = path.join(dir, "config");
  const log = path.join(dir, "opened.log");
  const documents = path.join(dir, "Documents");
  mkdirSync(path.join(data, "applications"), { recursive: true });
  mkdirSync(config, { recursive: true });
  mkdirSync(documents);
  writeFileSync(path.join(config, "user-dirs.dirs"), `XDG_DOCUMENTS_DIR="${documents}"\n`);
  mkdirSync(path.join(dir, "cache"), { recursive: true });
  const recorder = path.join(dir, "record-url.sh");
  writeFileSync(recorder, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${log}'\n`);
  chmodSync(recorder, 0o755);
  writeFileSync(
    path.join(data, "applications", "orvello-test-browser.desktop"),
    [
      "[Desktop Entry]",
      "Type=Application",
      "Name=Recording browser",
      `Exec=${recorder} %u`,
      "NoDisplay=true",
      "MimeType=x-scheme-handler/http;x-scheme-handler/https;x-scheme-handler/mailto;x-scheme-handler/tel;",
      "",
    ].join("\n"),
  );
  writeFileSync(
    path.join(config, "mimeapps.list"),
    [
      "[Default Applications]",
      "x-scheme-handler/http=orvello-test-browser.desktop",
      "x-scheme-handler/https=orvello-test-browser.desktop",
      "x-scheme-handler/mailto=orvello-test-browser.desktop",
      "x-scheme-handler/tel=orvello-test-browser.desktop",
      "",
    ].join("\n"),
  );
  return {
    dir,
    documents,
    env: {
      XDG_DATA_HOME: data,
      XDG_CONFIG_HOME: config,
      XDG_CACHE_HOME: path.join(dir, "cache"),
    },
    opened() {
      return existsSync(log) ? readFileSync(log, "utf8").split("\n").filter(Boolean) : [];
    },
    remove() {
      // The program's web processes may still be writing their caches as they end.
      rmSync(dir, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    },
  };
}

// Starts WebKitWebDriver and a session on the program; the driver launches
// the program with --automation. `wrapper` (a command and its arguments)
// starts the driver, and so the program, through another program that must
// exec it in the same process.
export async function launch(options = {}) {
  try {
    return await startSession(options);
  } catch (error) {
    // Once in a long while the WebDriver client never settles the new
    // session, with no request open and no timer left: start once more
    // rather than wait forever.
    if (!(error instanceof SessionStalled)) throw error;
    return startSession(options);
  }
}

// Far above a session's start on a loaded machine (seconds).
const SESSION_BUDGET_MS = 120_000;

class SessionStalled extends Error {}

async function startSession({ binary = FIXTURE_BINARY, home, env = {}, wrapper = [] }) {
  const port = await freePort();
  const command = [...wrapper, "WebKitWebDriver", `--port=${port}`];
  const driver = spawn(command[0], command.slice(1), {
    env: { ...process.env, ...home.env, ...env },
    stdio: ["ignore", "ignore", "inherit"],
  });
  const exited = new Promise((resolve) => driver.once("exit", resolve));
  const stop = async () => {
    const family = descendantsOf(driver.pid);
    driver.kill();
    await exited;
    await awaitEnd(family);
  };
  await waitFor(() => portOpen(port), { what: "WebKitWebDriver" });
  let browser;
  let timer;
  try {
    const session = remote({
      hostname: "127.0.0.1",
      port,
      logLevel: "silent",
      connectionRetryCount: 0,
      // The same budget as waitFor's: a loaded machine paints late.
      waitforTimeout: 15_000,
      capabilities: { "webkitgtk:browserOptions": { binary, args: ["--automation"] } },
    });
    const stalled = new Promise((_, reject) => {
      timer = setTimeout(() => reject(new SessionStalled("the WebDriver session never started")), SESSION_BUDGET_MS);
    });
    browser = await Promise.race([session, stalled]);
  } catch (error) {
    await stop();
    throw error;
  } finally {
    clearTimeout(timer);
  }
  try {
    // The session may begin before the program's page is in its window: a
    // script run then meets an empty document, whose storage it may not use.
    await waitFor(() => browser.execute(() => location.protocol === "app:" && document.readyState !== "loading"), {
      what: "the program's page",
      timeout: 60_000,
    });
  } catch (error) {
    await browser.deleteSession().catch(() => {});
    await stop();
    throw error;
  }
  const programs = childrenOf(driver.pid);
  return {
    browser,
    programPids: programs,
    async close() {
      // The next launch must not find this one still running (it would hand
      // over to it as a second launch does), nor its web processes. Taken
      // before the session ends: the driver may end the program, and its web
      // processes, left without a parent, would no longer be found.
      const family = programs.flatMap(familyOf);
      try {
        await browser.deleteSession();
      } catch {
        // The program may already be gone.
      }
      for (const pid of programs) {
        if (processAlive(pid)) process.kill(pid, "SIGTERM");
      }
      await awaitEnd(family);
      driver.kill();
      await exited;
    },
  };
}

/**
 * Runs the native tests in real windows (display_units) whose names match
 * `filter`, in `home`, with GLib criticals fatal; answers how the program
 * ended and what it wrote.
 */
export async function runDisplayUnits(filter, home, env = {}) {
  const program = spawn(DISPLAY_UNITS, [`--gtest_filter=${filter}`], {
    env: { ...process.env, ...home.env, ...env, G_DEBUG: "fatal-criticals" },
    stdio: ["ignore", "pipe", "pipe"],
  });
  let output = "";
  program.stdout.on("data", (chunk) => (output += chunk));
  program.stderr.on("data", (chunk) => (output += chunk));
  const [code, signal] = await new Promise((resolve) => program.once("exit", (c, s) => resolve([c, s])));
  return { code, signal, output };
}

/** The process `pid` and every process it has started, as they are now. */
export function familyOf(pid) {
  return [pid, ...descendantsOf(pid)];
}

/**
 * Waits until every process of `family` has ended (a program's web processes
 * outlive it for a moment, still writing to its home), killing what is left
 * after the wait.
 */
export async function awaitEnd(family) {
  await waitFor(() => family.every((pid) => !processAlive(pid)), { what: "the program to end" }).catch(() => {
    for (const pid of family) if (processAlive(pid)) process.kill(pid, "SIGKILL");
  });
}

function descendantsOf(pid) {
  try {
    return childrenOf(pid).flatMap((child) => [child, ...descendantsOf(child)]);
  } catch {
    return [];
  }
}

function childrenOf(pid) {
  const children = [];
  for (const task of readdirSync(`/proc/${pid}/task`)) {
    const list = readFileSync(`/proc/${pid}/task/${task}/children`, "utf8").trim();
    if (list) children.push(...list.split(/\s+/).map(Number));
  }
  return children;
}

// Calls a bridge operation from the page and answers {ok, value} or {ok, error}.
export async function invoke(browser, operation, args = {}) {
  const text = await browser.executeAsync(
    (op, body, done) => {
      fetch("ipc://localhost/" + op, { method: "POST", headers: { "Content-Type": "application/json" }, body })
        .then((response) => response.text())
        .then(done, (error) => done(JSON.stringify({ ok: false, error: "fetch failed: " + String(error) })));
    },
    operation,
    JSON.stringify(args),
  );
  return JSON.parse(text);
}

/** The text of every element of the page that the selector finds. */
export function textsOf(browser, selector) {
  return browser.execute(
    (wanted) => [...document.querySelectorAll(wanted)].map((element) => element.textContent.trim()),
    selector,
  );
}

// Loads the page again; answers once the new document has loaded. The
// engine's WebDriver may answer a refresh before the old document has gone,
// and a script run then meets the old page or dies with it.
export async function reload(browser) {
  await browser.execute(() => {
    window.__beforeReload = true;
  });
  await browser.refresh();
  await waitFor(() => browser.execute(() => window.__beforeReload !== true && document.readyState === "complete"), {
    what: "the page loaded again",
  });
}

/**
 * Stores local storage entries (`texts`: key to text) and loads the page
 * again, on `route` if given, after `beforeLoad` if given. The page's stores
 * write as they start (the library once after its first render), and the
 * page being replaced may not have started yet: its writes are switched off
 * with these stored, or they would overwrite them.
 */
export async function storeAndReload(browser, texts, { route = null, beforeLoad } = {}) {
  await browser.execute((stored, hash) => {
    for (const [key, text] of Object.entries(stored)) localStorage.setItem(key, text);
    for (const name of ["setItem", "removeItem", "clear"]) Storage.prototype[name] = () => {};
    // Before the reload: a script run right after it may still meet the old
    // document. The window refuses fragment navigations, so the history API.
    if (hash !== null) history.replaceState(null, "", hash.startsWith("#") ? hash : `#${hash}`);
  }, texts, route);
  await beforeLoad?.();
  await reload(browser);
}

// The consent the layout waits for before it shows the application.
const CONSENT = { version: "2026-11-25", acceptedAt: 1 };

/**
 * Opens the application past its consent screen: stores the consent, the
 * `settings` (English by default) and any other local storage entries
 * (`storage`: key to value), runs `beforeLoad` if given, then loads the page
 * again on `route`. Answers once the new document has loaded.
 */
export function openConsented(browser, { route = "/", settings = { uiLanguage: "en" }, storage = {}, beforeLoad } = {}) {
  const entries = { "vm.consent.v1": CONSENT, "vm.settings.v1": settings, ...storage };
  const texts = Object.fromEntries(Object.entries(entries).map(([key, value]) => [key, JSON.stringify(value)]));
  return storeAndReload(browser, texts, { route, beforeLoad });
}

/**
 * The program for the tests of a suite (call it inside `describe`), in a
 * fresh home: started before the first test and started afresh before any
 * test that finds it gone, so that a crash fails its own test and not every
 * test after it; the suite still fails at its end, naming the tests that
 * found it gone. With `perTest`, every test gets a program of its own.
 * `ready(program)` runs after each start and brings the program to where the
 * suite's tests begin (a start whose `ready` fails is not kept); `env` may be
 * a function of the new home. The answer's `browser`, `home` and
 * `programPids` are those of the program running now.
 */
export function programForSuite({ ready, perTest = false, env, ...options } = {}) {
  let app = null;
  let home = null;
  let prepared = false;
  const foundGone = [];
  const stop = async () => {
    await app?.close();
    home?.remove();
    app = null;
    home = null;
  };
  const program = {
    get browser() {
      return app.browser;
    },
    get home() {
      return home;
    },
    get programPids() {
      return app.programPids;
    },
  };
  const alive = () => app !== null && app.programPids.every(processAlive);
  beforeEach(async (context) => {
    if (prepared && alive()) return;
    if (prepared) foundGone.push(context.name);
    prepared = false;
    await stop();
    home = makeHome();
    app = await launch({ home, env: typeof env === "function" ? env(home) : env, ...options });
    await ready?.(program);
    prepared = true;
  });
  if (perTest) {
    afterEach(async (context) => {
      if (prepared && !alive()) foundGone.push(`the end of ${context.name}`);
      prepared = false;
      await stop();
    });
  }
  after(async () => {
    await stop();
    if (foundGone.length) throw new Error(`the program had ended before: ${foundGone.join("; ")}`);
  });
  return program;
}

/**
 * Takes the page to `route` as its router moves (the history API, then the
 * event the router listens to). The window refuses a fragment navigation
 * (location.hash = ...): a frame's script could start one as well.
 */
export function goTo(browser, route) {
  return browser.execute((hash) => {
    history.pushState(null, "", hash);
    window.dispatchEvent(new PopStateEvent("popstate", { state: null }));
  }, route.startsWith("#") ? route : `#${route}`);
}

// Runs the async function `fn` in the page with `args` and answers
// {value} or {error}. The script text goes to WebDriver as it is: the page
// itself may not build code from text.
export function inPage(browser, fn, ...args) {
  const script = `const done = arguments[arguments.length - 1];
    Promise.resolve((${fn.toString()})(...JSON.parse(arguments[0]))).then(
      (value) => done(JSON.stringify({ value })),
      (error) => done(JSON.stringify({ error: String(error) })));`;
  return browser.executeAsync(script, JSON.stringify(args)).then(JSON.parse);
}

// Records the page's shell events of the given names (only these, from now
// on) into window.__received.
export async function recordEvents(browser, names) {
  await browser.execute((wanted) => {
    window.__received = [];
    window.__wanted = wanted;
    if (!window.__recording) {
      window.__recording = true;
      window.addEventListener("__shell_event", (event) => {
        if (window.__wanted.includes(event.detail.event)) window.__received.push(event.detail);
      });
    }
  }, names);
  for (const event of names) {
    const answer = await invoke(browser, "event.listen", { event });
    if (!answer.ok) throw new Error(`listen ${event}: ${answer.error}`);
  }
}

export async function receivedEvents(browser) {
  return browser.execute(() => JSON.stringify(window.__received ?? [])).then(JSON.parse);
}

// The toplevel X window of the program with the given role (window label).
export async function findWindow(role) {
  const ids = (await sh("xdotool", ["search", "--name", "."]).catch(() => "")).split("\n").filter(Boolean);
  for (const id of ids) {
    const props = await sh("xprop", ["-id", id, "WM_WINDOW_ROLE"]).catch(() => "");
    if (props.includes(`"${role}"`)) return id;
  }
  return null;
}

export async function windowFacts(id) {
  const info = await sh("xwininfo", ["-id", id]);
  const number = (label) => Number(info.match(new RegExp(`${label}:\\s+(-?\\d+)`))[1]);
  const state = await sh("xprop", ["-id", id, "_NET_WM_STATE", "WM_NAME", "_NET_WM_PID"]);
  return {
    width: number("Width"),
    height: number("Height"),
    viewable: /Map State: IsViewable/.test(info),
    maximized: /_NET_WM_STATE_MAXIMIZED_VERT/.test(state) && /_NET_WM_STATE_MAXIMIZED_HORZ/.test(state),
    name: state.match(/WM_NAME\(\w+\) = "(.*)"/)?.[1],
    pid: Number(state.match(/_NET_WM_PID\(CARDINAL\) = (\d+)/)?.[1]),
  };
}

/** The screen position of the window's top-left corner, [x, y]. */
export async function windowOrigin(id) {
  const info = await sh("xwininfo", ["-id", id]);
  return [Number(info.match(/Absolute upper-left X:\s+(-?\d+)/)[1]), Number(info.match(/Absolute upper-left Y:\s+(-?\d+)/)[1])];
}

/**
 * Presses the primary button at (x, y) from the window's top-left corner,
 * moves the pointer 120 px right and 60 px down in steps, and lets go;
 * answers whether the press started a window drag. The pointer moves only
 * once the page has taken the press and, when the press started a drag, once
 * the shell has answered that call: on a busy machine the button would
 * otherwise be up before the drag begins, and the drag would take the next
 * click instead.
 */
export async function dragWindow(browser, id, x, y) {
  await browser.execute(() => {
    if (window.__presses) return;
    const presses = { down: 0, drags: 0, answered: 0 };
    window.__presses = presses;
    // After the shell's own listener, which calls fetch as it decides to drag.
    window.addEventListener("mousedown", () => presses.down++);
    const send = window.fetch;
    window.fetch = (...args) => {
      const answer = send(...args);
      if (String(args[0]).endsWith("/window.start_dragging")) {
        presses.drags++;
        const done = () => presses.answered++;
        answer.then(done, done);
      }
      return answer;
    };
  });
  const presses = () => browser.execute(() => ({ ...window.__presses }));
  const before = await presses();
  const [left, top] = await windowOrigin(id);
  await sh("xdotool", ["mousemove", String(left + x), String(top + y), "mousedown", "1"]);
  const pressed = await waitFor(async () => {
    const now = await presses();
    return now.down > before.down && now;
  }, { what: "the page to take the press" });
  const dragging = pressed.drags > before.drags;
  if (dragging) await waitFor(async () => (await presses()).answered >= pressed.drags, { what: "the shell to start the drag" });
  for (const step of [10, 40, 80, 120]) {
    await sh("xdotool", ["mousemove", String(left + x + step), String(top + y + step / 2)]);
  }
  await sh("xdotool", ["mouseup", "1"]);
  return dragging;
}

/**
 * A real click, from the X server, at the middle of the element `selector`
 * finds in the page of window `label` (inside the frame `frame` finds, when
 * given): a user's gesture, which a WebDriver click is not to the program.
 */
export async function realClick(browser, label, selector, { frame } = {}) {
  const middleOf = (wanted) =>
    browser.execute((found) => {
      const box = document.querySelector(found).getBoundingClientRect();
      return [box.left + box.width / 2, box.top + box.height / 2];
    }, wanted);
  let [x, y] = [0, 0];
  if (frame) {
    [x, y] = await browser.execute((found) => {
      const element = document.querySelector(found);
      const box = element.getBoundingClientRect();
      return [box.left + element.clientLeft, box.top + element.clientTop];
    }, frame);
    await browser.switchToFrame(await browser.$(frame));
  }
  const [inX, inY] = await middleOf(selector);
  if (frame) await browser.switchToFrame(null);
  const inner = await browser.execute(() => [window.innerWidth, window.innerHeight]);
  const id = await findWindow(label);
  const [left, top] = await windowOrigin(id);
  const { width, height } = await windowFacts(id);
  // The window's own border lies around the page on every side.
  const [borderX, borderY] = [(width - inner[0]) / 2, (height - inner[1]) / 2];
  await sh("xdotool", ["mousemove", String(Math.round(left + borderX + x + inX)),
    String(Math.round(top + borderY + y + inY)), "click", "1"]);
}

export function processAlive(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

/**
 * A WebKitWebDriver session on a program that is already running with
 * --automation (one started by the program itself, such as a restart): the
 * driver connects to the inspector address the program inherited.
 */
export async function attach(pid) {
  const variable = readFileSync(`/proc/${pid}/environ`, "utf8")
    .split("\0")
    .find((entry) => entry.startsWith("WEBKIT_INSPECTOR_SERVER="));
  if (!variable) throw new Error(`program ${pid} has no inspector address`);
  const port = await freePort();
  const driver = spawn("WebKitWebDriver", [`--port=${port}`], { stdio: ["ignore", "ignore", "inherit"] });
  const exited = new Promise((resolve) => driver.once("exit", resolve));
  try {
    await waitFor(() => portOpen(port), { what: "WebKitWebDriver" });
    const browser = await remote({
      hostname: "127.0.0.1",
      port,
      logLevel: "silent",
      connectionRetryCount: 0,
      // The same budget as waitFor's: a loaded machine paints late.
      waitforTimeout: 15_000,
      capabilities: { "webkitgtk:browserOptions": { targetAddress: variable.slice(variable.indexOf("=") + 1) } },
    });
    return {
      browser,
      async close() {
        await browser.deleteSession().catch(() => undefined);
        driver.kill();
        await exited;
      },
    };
  } catch (error) {
    driver.kill();
    await exited;
    throw error;
  }
}
