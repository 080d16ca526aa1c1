// The save-file dialog (a real GTK file chooser, driven with real key
// presses) and the text-file writer, called from the main window's page.
import assert from "node:assert/strict";
import { chmodSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, afterEach, before, beforeEach, describe, it } from "node:test";
import { findWindow, invoke, launch, makeHome, reload, sh, waitFor } from "./harness.mjs";

const BACKUP_NAME = "orvello-library-2025-01-31.json";
const JSON_FILTER = [{ name: "JSON", extensions: ["json"] }];
const TEXT = '{\n  "kind": "vesperian-media-library",\n  "title": "Вечірнє служіння — 7 ✓ \\"quoted\\""\n}\n';

// Root writes into read-only folders anyway; the program runs without that
// power here, as a user's would.
const asUser = process.getuid() === 0 ? ["setpriv", "--bounding-set", "-dac_override,-dac_read_search", "--"] : [];

async function visibleWindows(...query) {
  const found = await sh("xdotool", ["search", "--onlyvisible", ...query]).catch(() => "");
  return found.split("\n").filter(Boolean);
}

async function choosers() {
  const found = [];
  for (const id of await visibleWindows("--class", ".")) {
    const role = await sh("xprop", ["-id", id, "WM_WINDOW_ROLE"]).catch(() => "");
    if (role.includes('"GtkFileChooserDialog"')) found.push(id);
  }
  return found;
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
  // The first dialog of a run loads the file chooser's parts: give it time.
  return waitFor(async () => (await choosers())[0], { what: "the save dialog", timeout: 45_000 });
}

const saveAnswer = (browser) =>
  waitFor(() => browser.execute(() => window.__saveAnswer), { what: "the dialog's answer" }).then(JSON.parse);

// Key presses go to the window that has the focus: activate it first.
async function press(id, ...keys) {
  await sh("xdotool", ["windowactivate", "--sync", id]);
  await sh("xdotool", ["key", "--delay", "30", ...keys]);
}

// The dialog's name field holds the proposed name; putting the folder in
// front of it makes the choice "<folder>/<proposed name>".
async function chooseFolder(id, folder) {
  await sh("xdotool", ["windowactivate", "--sync", id]);
  await sh("xdotool", ["key", "Home"]);
  await sh("xdotool", ["type", "--delay", "20", `${folder}/`]);
  await sh("xdotool", ["key", "Return"]);
}

describe("save dialog and text-file writer", () => {
  let home;
  let app;
  let folder;

  before(async () => {
    home = makeHome();
    app = await launch({ home, wrapper: asUser });
  });
  after(async () => {
    await app?.close();
    home?.remove();
  });
  beforeEach(() => {
    folder = mkdtempSync(path.join(os.tmpdir(), "orvello-save-"));
  });
  afterEach(async () => {
    // A failed test may leave its dialog open; the next one starts without.
    for (const id of await choosers()) await press(id, "Escape").catch(() => {});
    chmodSync(folder, 0o755);
    rmSync(folder, { recursive: true, force: true });
  });

  it("writes the page's text to the file chosen in a modal GTK dialog, once", async () => {
    const dialog = await openSaveDialog(app.browser, { defaultPath: BACKUP_NAME, filters: JSON_FILTER });
    assert.equal(await transientFor(dialog), await findWindow("main"), "the dialog belongs to window main");
    assert.match(await sh("xprop", ["-id", dialog, "_NET_WM_STATE"]), /_NET_WM_STATE_MODAL/);
    assert.deepEqual(await invoke(app.browser, "dialog.save", { defaultPath: BACKUP_NAME }), {
      ok: false,
      error: "A save dialog is already open in this window",
    });

    await chooseFolder(dialog, folder);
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
    await chooseFolder(dialog, folder);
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
    await chooseFolder(dialog, folder);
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
  let home;
  let app;
  let folder;

  const hint = () =>
    app.browser.execute(() =>
      [...document.querySelectorAll("main [role=status]")].map((element) => element.textContent).join(""));
  const clickSave = () =>
    app.browser.execute(() => [...document.querySelectorAll("main button")].find((b) => b.textContent === "Save to file").click());
  const nextChooser = () => waitFor(async () => (await choosers())[0], { what: "the save dialog", timeout: 45_000 });

  before(async () => {
    home = makeHome();
    app = await launch({ home, wrapper: asUser });
    await app.browser.execute((library) => {
      localStorage.setItem("vm.consent.v1", JSON.stringify({ version: "2026-11-25", acceptedAt: 1 }));
      localStorage.setItem("vm.settings.v1", JSON.stringify({ uiLanguage: "en", contentLanguages: ["uk"] }));
      localStorage.setItem("vm.library.v1", JSON.stringify(library));
      // Before the reload: a script run right after it may still meet the old document.
      history.replaceState(null, "", "#/settings");
    }, LIBRARY);
    await reload(app.browser);
    await waitFor(async () => (await hint()).startsWith("Saved videos"), { what: "the settings page" });
  });
  after(async () => {
    await app?.close();
    home?.remove();
  });
  beforeEach(() => {
    folder = mkdtempSync(path.join(os.tmpdir(), "orvello-backup-"));
  });
  afterEach(async () => {
    for (const id of await choosers()) await press(id, "Escape").catch(() => {});
    chmodSync(folder, 0o755);
    rmSync(folder, { recursive: true, force: true });
  });

  it("saves the exact backup text under the proposed name; a cancel writes nothing and keeps the message", async () => {
    await clickSave();
    const dialog = await nextChooser();
    const name = `orvello-library-${new Date().toISOString().slice(0, 10)}.json`;
    await chooseFolder(dialog, folder);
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
    await press(await nextChooser(), "Escape");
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
    const dialog = await nextChooser();
    await chooseFolder(dialog, folder);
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
