// The notifiers in the real program: a new video of a followed speaker in the
// fixture catalogue API reaches the notification server (dunst) with its
// title in the interface language, while the main window is hidden; a
// notification server that goes away costs only the notifications.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { writeFileSync } from "node:fs";
import path from "node:path";
import { after, before, describe, it } from "node:test";
import { startCatalogueServer } from "../fixtures/catalogue-server.mjs";
import { API_PORT, XCLOSE, findWindow, launch, makeHome, reload, processAlive, sh, startBareBus, storeAndReload, waitFor, windowFacts } from "./harness.mjs";

const FOLLOW = { kind: "person", slug: "olena-koval", title: "Елена Коваль" };
const TAG = { slug: FOLLOW.slug, title: "Олена Коваль", kind: "person" };
const TITLE = `Новое видео: ${FOLLOW.title}`;

/** The notifications dunst has shown whose title is `summary`, oldest first. */
async function shownWithTitle(summary, env = process.env) {
  // Shown notifications reach the history once closed.
  await sh("dunstctl", ["close-all"], { env });
  const history = JSON.parse(await sh("dunstctl", ["history"], { env }));
  return history.data.flat().filter((entry) => entry.summary?.data === summary).reverse();
}

/** Follows the speaker, with the follow notifier on, and loads the page again. */
async function followAndReload(browser) {
  await storeAndReload(browser, {
    "vm.settings.v1": JSON.stringify({ uiLanguage: "ru", notifications: { tags: true } }),
    "vm.follows.v1": JSON.stringify([FOLLOW]),
  });
}

const storedState = (browser, key) =>
  browser.execute((name) => JSON.parse(localStorage.getItem(name) ?? "null"), `vm.${key}`);

// A notification server of a test's own, on a bus of its own that cannot
// start another one, so the test can stop it. Its history keeps enough
// closed notifications for a burst.
async function startDunst(bus) {
  const config = path.join(bus.dir, "dunstrc");
  writeFileSync(config, "[global]\n    markup = full\n    history_length = 100\n");
  const dunst = spawn("dunst", ["-config", config], { env: bus.env, stdio: "ignore" });
  await waitFor(() => sh("dunstctl", ["is-paused"], { env: bus.env }).then(() => true), { what: "dunst on the bus" });
  return dunst;
}
async function stopDunst(dunst) {
  const ended = new Promise((resolve) => dunst.once("exit", resolve));
  dunst.kill();
  await ended;
}

describe("notifiers in the program", () => {
  let api;
  let home;
  let app;
  let windowId;

  before(async () => {
    api = await startCatalogueServer({ port: API_PORT });
    home = makeHome();
    app = await launch({ home });
    windowId = await waitFor(() => findWindow("main"), { what: "window main" });
  });
  after(async () => {
    await app?.close();
    await api?.close();
    home?.remove();
  });

  it("announce a followed speaker's new video in the interface language while the window is hidden", async () => {
    const { browser } = app;
    // No consent given: the notifiers run behind the consent screen as well.
    await followAndReload(browser);
    // The first run, 5 s after the page started, only records.
    const first = await waitFor(() => storedState(browser, "notify.tags.v1"), { what: "the first run", timeout: 30_000 });
    assert.ok(first.seen.length === 0 && first.since > 0, JSON.stringify(first));

    await sh(XCLOSE, [windowId]);
    await waitFor(async () => !(await windowFacts(windowId)).viewable, { what: "window hidden" });
    const video = api.addVideo({ title: "Проповедь о надежде", channelId: "ch-3", tags: [TAG] });
    // A new page load starts the notifier again; its stored state stays, so
    // the run 5 s later compares with it.
    await reload(browser);

    const shown = await waitFor(async () => (await shownWithTitle(TITLE)).length > 0 && shownWithTitle(TITLE), {
      what: "the notification at the notification server",
      timeout: 30_000,
    });
    assert.deepEqual(shown.map((entry) => [entry.appname.data, entry.body.data]), [["Orvello", video.title]]);
    assert.equal((await windowFacts(windowId)).viewable, false, "the window stayed hidden");
    assert.deepEqual((await storedState(browser, "notify.tags.v1")).seen, [video.id]);
  });
});

/**
 * The program on a bus of its own with a notification server of its own
 * (`server()`, stopped and started by the test), started before the suite's
 * tests and ended after them, with the fixture catalogue API (`api`).
 */
function programOnOwnBus() {
  const own = { api: null, bus: null, dunst: null, home: null, app: null };
  before(async () => {
    own.bus = await startBareBus();
    own.dunst = await startDunst(own.bus);
    own.api = await startCatalogueServer({ port: API_PORT });
    own.home = makeHome();
    own.app = await launch({ home: own.home, env: { DBUS_SESSION_BUS_ADDRESS: own.bus.address } });
  });
  after(async () => {
    await own.app?.close();
    await own.api?.close();
    if (own.dunst) await stopDunst(own.dunst);
    await own.bus?.stop();
    own.home?.remove();
  });
  return own;
}

describe("notifiers when the notification server goes away", () => {
  const own = programOnOwnBus();

  it("lose only their notifications; the runs go on, and the next server shows the next one", async () => {
    const { api, app, bus } = own;
    const { browser } = app;
    await followAndReload(browser);
    await waitFor(() => storedState(browser, "notify.tags.v1"), { what: "the first run", timeout: 30_000 });

    await stopDunst(own.dunst);
    own.dunst = null;
    const lost = api.addVideo({ title: "Без сервера", channelId: "ch-3", tags: [TAG] });
    await reload(browser);
    // The run is over once it has written its state: the video counts as notified.
    await waitFor(async () => (await storedState(browser, "notify.tags.v1")).seen.includes(lost.id), {
      what: "the run without a server",
      timeout: 30_000,
    });
    assert.ok(app.programPids.every(processAlive), "the program lives on");

    own.dunst = await startDunst(bus);
    const next = api.addVideo({ title: "Снова с сервером", channelId: "ch-3", tags: [TAG] });
    await reload(browser);
    const shown = await waitFor(async () => (await shownWithTitle(TITLE, bus.env)).length > 0 && shownWithTitle(TITLE, bus.env), {
      what: "the notification at the new server",
      timeout: 30_000,
    });
    assert.deepEqual(shown.map((entry) => entry.body.data), [next.title]);
  });
});

describe("the reminder checker with many streams over at once", () => {
  const own = programOnOwnBus();

  it("announce every one of them, however many end in one run", async () => {
    const { api, app, bus } = own;
    const { browser } = app;
    // Back after a long time away: every reminded stream has ended meanwhile.
    const ended = Array.from({ length: 45 }, (_, index) => api.addVideo({ title: `Запис ${index + 1}`, liveStatus: "completed" }));
    const reminders = ended.map((video) => ({ id: video.id, at: Date.now() }));
    await storeAndReload(browser, {
      "vm.settings.v1": JSON.stringify({ uiLanguage: "en" }),
      "vm.library.v1": JSON.stringify({ reminders }),
    });
    await waitFor(async () => (await storedState(browser, "library.v1"))?.reminders?.length === 0, {
      what: "the reminders done",
      timeout: 30_000,
    });

    const title = `Stream ended, recording available: ${ended[0].channelTitle}`;
    const shownBodies = async () => (await shownWithTitle(title, bus.env)).map((entry) => entry.body.data);
    // Those still on their way arrive; a missing one never does.
    await waitFor(async () => (await shownBodies()).length >= ended.length, { what: "every notification", timeout: 20_000 }).catch(() => undefined);
    assert.deepEqual((await shownBodies()).sort(), ended.map((video) => video.title).sort());
    assert.ok(app.programPids.every(processAlive), "the program lives on");
  });
});
