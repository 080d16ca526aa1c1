// The save-file dialog (a real GTK file chooser, driven with real key
// presses) and the text-file writer, called from the main window's page; the
// settings page's backup row with the save dialog and the page's file input.
import assert from "node:assert/strict";
import { chmodSync, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import path from "node:path";
import { afterEach, beforeEach, describe, it } from "node:test";
import { findWindow, invoke, makeHome, openConsented, programForSuite, runDisplayUnits, sh, waitFor } from "./harness.mjs";

const BACKUP_NAME = "orvello-library-2025-01-31.json";
const JSON_FILTER = [{ name: "JSON", extensions: ["json"] }];
const TEXT = '{\n  "kind": "vesperian-media-library",\n  "title": "Вечірнє служіння — 7 ✓ \\"quoted\\""\n}\n';

// Root writes into read-only folders anyway; the program runs without that
// power here, as a user's would.
const asUser = process.getuid() === 0 ? ["setpriv", "--bounding-set", "-dac_override,-dac_read_search", "--"] : [];
// The program's home is the test's (the choosers' fallback folder), and its
// toolkit speaks English.
const programEnv = (home) => ({ HOME: home.dir, LANGUAGE: "", LC_ALL: "C.UTF-8" });

async function visibleWindows(...query) {
  const found = await sh("xdotool", ["search", "--onlyvisible", ...query]).catch(() => "");
  return found.split("\n").filter(Boolean);
}

// File choosers on screen that the window manager has taken in (it gives
// them a workspace): only those take key presses.
async function choosers() {
  const found = [];
  for (const id of await visibleWindows("--class", ".")) {
    const props = await sh("xprop", ["-id", id, "WM_WINDOW_ROLE", "_NET_WM_DESKTOP"]).catch(() => "");
    if (props.includes('"GtkFileChooserDialog"') && props.includes("_NET_WM_DESKTOP(CARDINAL)")) found.push(id);
  }
  return found;
}

// The save dialog once it is on screen. Should it not come, the error says
// what windows there were and what the page said.
async function nextChooser(browser) {
  try {
    return await waitFor(async () => (await choosers())[0], { what: "the save dialog", timeout: 45_000 });
  } catch (error) {
    const windows = [];
    for (const id of (await sh("xdotool", ["search", "--name", "."]).catch(() => "")).split("\n").filter(Boolean)) {
      const props = await sh("xprop", ["-id", id, "WM_WINDOW_ROLE", "_NET_WM_DESKTOP", "WM_STATE"]).catch(() => "gone");
      const mapped = (await sh("xwininfo", ["-id", id]).catch(() => "")).match(/Map State: (\w+)/)?.[1];
      windows.push(`${id} ${mapped} ${props.replace(/\s+/g, " ")}`);
    }
    const page = await browser.execute(() => document.querySelector("main")?.innerText.slice(0, 2000)).catch(String);
    throw new Error(`${error.message}; windows: ${windows.join("; ")}; the page: ${page}`);
  }
}

// What the window manager shows of a dialog: its title, whose window it
// belongs to and whether it is modal.
async function dialogFacts(id) {
  const props = await sh("xprop", ["-id", id, "_NET_WM_NAME", "_NET_WM_STATE"]);
  return {
    title: props.match(/_NET_WM_NAME\(UTF8_STRING\) = "(.*)"/)?.[1],
    modal: props.includes("_NET_WM_STATE_MODAL"),
    parent: await transientFor(id),
  };
}

async function transientFor(id) {
  const property = await sh("xprop", ["-id", id, "WM_TRANSIENT_FOR"]);
  const parent = property.match(/window id # (0x[0-9a-f]+)/)?.[1];
  return parent ? String(Number(parent)) : null;
}

// Asks the page for the save dialog without waiting for its answer, which
// comes only when the dialog closes; answers the dialog's X window.
async function openSaveDialog(browser, args) {
  await browser.execute((body) => {
    window.__saveAnswer = undefined;
    fetch("ipc://localhost/dialog.save", { method: "POST", headers: { "Content-Type": "application/json" }, body })
      .then((response) => response.text())
      .then((text) => { window.__saveAnswer = text; });
  }, JSON.stringify(args));
  return nextChooser(browser);
}

const saveAnswer = (browser) =>
  waitFor(() => browser.execute(() => window.__saveAnswer), { what: "the dialog's answer" }).then(JSON.parse);

// Key presses go to the window that has the focus: activate it first.
async function press(id, ...keys) {
  await sh("xdotool", ["windowactivate", "--sync", id]);
  await sh("xdotool", ["key", "--delay", "30", ...keys]);
}

// The dialog opens in the documents folder, each test's own, with the
// proposed name in its name field: Return chooses that. Nothing is typed
// into the field: a path typed there sets the toolkit's completion loading
// folders while the test goes on driving the dialog.
const choose = (id) => press(id, "Return");

// Each test starts with an empty documents folder it may write to.
function emptyDocuments(home) {
  if (existsSync(home.documents)) chmodSync(home.documents, 0o755);
  rmSync(home.documents, { recursive: true, force: true });
  mkdirSync(home.documents);
  return home.documents;
}

describe("save dialog and text-file writer", () => {
  const app = programForSuite({ wrapper: asUser, env: programEnv });
  let folder;

  beforeEach(() => {
    folder = emptyDocuments(app.home);
  });
  afterEach(async () => {
    // A failed test may leave its dialog open; the next one starts without.
    for (const id of await choosers()) await press(id, "Escape").catch(() => {});
  });

  it("writes the page's text to the file chosen in a modal GTK dialog, once", async () => {
    const dialog = await openSaveDialog(app.browser, { title: "Save the backup", defaultPath: BACKUP_NAME, filters: JSON_FILTER });
    assert.deepEqual(await dialogFacts(dialog), { title: "Save the backup", modal: true, parent: await findWindow("main") });
    assert.deepEqual(await invoke(app.browser, "dialog.save", { defaultPath: BACKUP_NAME }), {
      ok: false,
      error: "A save dialog is already open in this window",
    });

    await choose(dialog);
    const chosen = path.join(folder, BACKUP_NAME);
    assert.deepEqual(await saveAnswer(app.browser), { ok: true, value: chosen });
    // Nothing is written before the page asks.
    assert.deepEqual(readdirSync(folder), []);

    assert.deepEqual(await invoke(app.browser, "fs.write_text_file", { path: chosen, contents: TEXT }), {
      ok: true,
      value: null,
    });
    assert.equal(readFileSync(chosen, "utf8"), TEXT);
    assert.equal(statSync(chosen).mode & 0o777, 0o600);
    assert.deepEqual(readdirSync(folder), [BACKUP_NAME]);

    const again = await invoke(app.browser, "fs.write_text_file", { path: chosen, contents: "replaced" });
    assert.deepEqual(again, {
      ok: false,
      error: `Writing "${chosen}" is not allowed: no file chosen in this window's save dialog is waiting to be written`,
    });
    assert.equal(readFileSync(chosen, "utf8"), TEXT);
  });

  it("answers null on cancel and then writes nothing", async () => {
    const dialog = await openSaveDialog(app.browser, { defaultPath: BACKUP_NAME, filters: JSON_FILTER });
    await press(dialog, "Escape");
    assert.deepEqual(await saveAnswer(app.browser), { ok: true, value: null });
    const target = path.join(folder, BACKUP_NAME);
    const write = await invoke(app.browser, "fs.write_text_file", { path: target, contents: TEXT });
    assert.equal(write.ok, false);
    assert.match(write.error, /is not allowed: no file chosen/);
    assert.deepEqual(readdirSync(folder), []);
  });

  it("refuses any path but the chosen one, and the refused call uses the choice up", async () => {
    const dialog = await openSaveDialog(app.browser, { defaultPath: "chosen.json", filters: JSON_FILTER });
    await choose(dialog);
    const chosen = path.join(folder, "chosen.json");
    assert.deepEqual(await saveAnswer(app.browser), { ok: true, value: chosen });

    const other = path.join(folder, "other.json");
    assert.deepEqual(await invoke(app.browser, "fs.write_text_file", { path: other, contents: TEXT }), {
      ok: false,
      error: `Writing "${other}" is not allowed: it is not the file chosen in this window's save dialog`,
    });
    const late = await invoke(app.browser, "fs.write_text_file", { path: chosen, contents: TEXT });
    assert.equal(late.ok, false);
    assert.match(late.error, /is not allowed: no file chosen/);
    assert.deepEqual(readdirSync(folder), []);
  });

  it("opens in home when there is no documents folder", async () => {
    rmSync(folder, { recursive: true });
    await choose(await openSaveDialog(app.browser, { defaultPath: BACKUP_NAME }));
    assert.deepEqual(await saveAnswer(app.browser), { ok: true, value: path.join(app.home.dir, BACKUP_NAME) });
  });

  it("opens no dialog for a proposed name that is a path", async () => {
    for (const defaultPath of ["../escape.json", "sub/backup.json", `${folder}/backup.json`, "..", "bell\u0007.json"]) {
      const answer = await invoke(app.browser, "dialog.save", { defaultPath, filters: JSON_FILTER });
      assert.equal(answer.ok, false, defaultPath);
      assert.match(answer.error, /"defaultPath" must be a plain file name/, defaultPath);
    }
    assert.deepEqual(await choosers(), []);
  });

  it("asks before replacing a file; a read-only folder fails the write and keeps the old file", async () => {
    const old = path.join(folder, "old.json");
    writeFileSync(old, "the old backup");
    const dialog = await openSaveDialog(app.browser, { defaultPath: "old.json", filters: JSON_FILTER });
    await choose(dialog);
    const overDialog = async () => {
      for (const id of await visibleWindows("--class", ".")) if ((await transientFor(id)) === dialog) return id;
      return null;
    };
    // Declining the question keeps the dialog open and answers nothing yet.
    await press(await waitFor(overDialog, { what: "the question before replacing" }), "Escape");
    await waitFor(async () => !(await overDialog()), { what: "the question to close" });
    assert.deepEqual(await choosers(), [dialog]);
    assert.equal(await app.browser.execute(() => window.__saveAnswer ?? null), null);

    await press(dialog, "Return");
    await press(await waitFor(overDialog, { what: "the question before replacing" }), "Return");
    assert.deepEqual(await saveAnswer(app.browser), { ok: true, value: old });

    chmodSync(folder, 0o555);
    assert.deepEqual(await invoke(app.browser, "fs.write_text_file", { path: old, contents: TEXT }), {
      ok: false,
      error: `Could not write "${old}": Permission denied`,
    });
    assert.equal(readFileSync(old, "utf8"), "the old backup");
    assert.deepEqual(readdirSync(folder), ["old.json"]);
  });
});

describe("the settings page's backup row", () => {
  const LIBRARY = {
    saved: [{ id: "video-1", at: 1765000000000 }],
    watchLater: [],
    history: [{ id: "video-2", at: 1765000001000 }],
    progress: [{ id: "video-2", time: 61, duration: 600, at: 1765000001000 }],
    favoriteChannels: [],
    hiddenChannels: [],
    reminders: [],
  };
  let folder;

  const hint = () =>
    app.browser.execute(() =>
      [...document.querySelectorAll("main [role=status]")].map((element) => element.textContent).join(""));
  const clickSave = () =>
    app.browser.execute(() => [...document.querySelectorAll("main button")].find((b) => b.textContent === "Save to file").click());

  const app = programForSuite({
    wrapper: asUser,
    env: programEnv,
    async ready({ browser }) {
      await openConsented(browser, {
        route: "/settings",
        settings: { uiLanguage: "en", contentLanguages: ["uk"] },
        storage: { "vm.library.v1": LIBRARY },
      });
      await waitFor(async () => (await hint()).startsWith("Saved videos"), { what: "the settings page" });
    },
  });

  beforeEach(() => {
    folder = emptyDocuments(app.home);
  });
  afterEach(async () => {
    for (const id of await choosers()) await press(id, "Escape").catch(() => {});
  });

  it("saves the exact backup text from a dialog titled for it and modal to the window; a cancel writes nothing", async () => {
    await clickSave();
    const dialog = await nextChooser(app.browser);
    assert.deepEqual(await dialogFacts(dialog), { title: "Library backup", modal: true, parent: await findWindow("main") });
    const name = `orvello-library-${new Date().toISOString().slice(0, 10)}.json`;
    await choose(dialog);
    await waitFor(async () => (await hint()) === "Backup saved.", { what: "the saved message" });
    // Named by the UTC date of the export (a run across midnight may see the next day).
    const [written] = readdirSync(folder);
    assert.match(written, /^orvello-library-\d{4}-\d{2}-\d{2}\.json$/);
    assert.ok(written >= name, written);
    const text = readFileSync(path.join(folder, written), "utf8");
    const { exportedAt } = JSON.parse(text);
    assert.equal(written, `orvello-library-${exportedAt.slice(0, 10)}.json`);
    assert.equal(text, JSON.stringify({ kind: "vesperian-media-library", version: 1, exportedAt, library: LIBRARY }, null, 2));

    rmSync(path.join(folder, written));
    await clickSave();
    await press(await nextChooser(app.browser), "Escape");
    await waitFor(async () => (await choosers()).length === 0, { what: "the dialog to close" });
    // The page's answer to the cancel is nothing: a later check still finds the old message.
    await app.browser.execute(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    assert.equal(await hint(), "Backup saved.");
    assert.deepEqual(readdirSync(folder), []);
  });

  it("says the file could not be saved when the folder is read-only, and the old file survives", async () => {
    const name = `orvello-library-${new Date().toISOString().slice(0, 10)}.json`;
    const old = path.join(folder, name);
    writeFileSync(old, "the old backup");
    chmodSync(folder, 0o555);
    await clickSave();
    const dialog = await nextChooser(app.browser);
    await choose(dialog);
    const overDialog = async () => {
      for (const id of await visibleWindows("--class", ".")) if ((await transientFor(id)) === dialog) return id;
      return null;
    };
    await press(await waitFor(overDialog, { what: "the question before replacing" }), "Return");
    await waitFor(async () => (await hint()) === "Couldn't save the file.", { what: "the failure message" });
    assert.equal(readFileSync(old, "utf8"), "the old backup");
    assert.deepEqual(readdirSync(folder), [name]);
  });

});

// Runs the display units named by `filter` in a home of their own: `passed`
// ("1 test", "3 tests") must pass.
async function displayUnitsPass(filter, passed) {
  const home = makeHome();
  try {
    const { code, signal, output } = await runDisplayUnits(filter, home, programEnv(home));
    assert.deepEqual({ code, signal }, { code: 0, signal: null }, output);
    assert.ok(output.includes(`[  PASSED  ] ${passed}.`), output);
  } finally {
    home.remove();
  }
}

describe("the settings page's file input", () => {
  // A native test program with the real page, which no WebDriver drives:
  // the engine hands a driven page's file choosers to the driver.
  it("opens a modal chooser titled by the toolkit in the documents folder and hands the chosen backup to the page", () =>
    displayUnitsPass("PageFileChooser.*", "1 test"));
});

describe("the shell's file choosers", () => {
  it("keep one chooser per window, set up afresh for each request, one request at a time, gone with the window", () =>
    displayUnitsPass("FileChooser.*", "3 tests"));
});
