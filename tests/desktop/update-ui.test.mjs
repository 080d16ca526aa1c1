// The update prompt in the real program, installed into a throw-away folder:
// the sidebar card offers the newer version the feed names, the what's-new
// dialog shows its notes, and "Update and restart" ends with the new version
// running, its version read back through the application-information service
// and on its settings page.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, it } from "node:test";
import { startUpdateServer } from "../fixtures/update-server.mjs";
import {
  PLAYER_PORT, attach, awaitEnd, familyOf, findWindow, goTo, invoke, launch, makeHome, openConsented, processAlive, waitFor, windowFacts,
} from "./harness.mjs";
import { FEED, NEW_VERSION, OLD_VERSION, feedFor, installFixture, nextProgram, programsIn, release } from "./update-kit.mjs";

/** The page's text of what the selector finds, "" when nothing. */
const textOf = (browser, selector) =>
  browser.execute((wanted) => document.querySelector(wanted)?.textContent.trim() ?? "", selector);

const clickButton = (browser, scope, name) =>
  browser.execute(
    (where, label) => {
      const button = [...document.querySelectorAll(`${where} button`)].find((element) => element.textContent.trim() === label);
      if (!button) return false;
      button.click();
      return true;
    },
    scope,
    name,
  );

describe("update prompt in the program", () => {
  let folder;
  let server;
  let home;

  before(async () => {
    folder = mkdtempSync(path.join(os.tmpdir(), "orvello-update-ui-"));
    server = await startUpdateServer({ port: PLAYER_PORT });
    home = makeHome();
  });
  after(async () => {
    await server?.close();
    home?.remove();
    rmSync(folder, { recursive: true, force: true });
  });

  it("offers the newer version in the sidebar, shows its notes, and restarts into it on Update and restart", async () => {
    const root = path.join(folder, "app");
    const program = installFixture(folder, root);
    const newProgram = nextProgram(path.join(folder, "orvello-new"));
    const good = release(folder, { name: "good.tar.gz", program: newProgram, version: NEW_VERSION });
    server.setFile("good.tar.gz", good.bytes);
    const notes = JSON.stringify({ en: ["Faster start", "New topics"], uk: ["Швидший старт"] });
    server.setFeed(feedFor({ version: NEW_VERSION, notes, url: server.fileUrl("good.tar.gz"), signature: good.signature }));

    const app = await launch({ binary: program, home });
    try {
      const { browser } = app;
      const [oldPid] = app.programPids;
      // The consent screen holds no sidebar: the check runs once the shell
      // shows. Consent is written once the screen is up, or a page still
      // starting would read it and check too.
      await browser.$("button=Agree and continue").waitForDisplayed();
      await openConsented(browser, { settings: { uiLanguage: "en", contentLanguages: ["uk"] } });

      const card = await waitFor(() => textOf(browser, "aside .rounded-xl"), { what: "the sidebar's update card", timeout: 30_000 });
      assert.equal(card, `Version ${NEW_VERSION} is availableUpdate and restart`);
      const feedReads = server.requests.filter((request) => request.path === `/updates/${FEED}`).length;
      assert.equal(feedReads, 1, "one check for the shell's mount");

      // The settings row says the same, and the version line names the running one.
      await goTo(browser, "#/settings");
      await waitFor(async () => (await textOf(browser, "main .selectable")) === `Version ${OLD_VERSION}`, { what: "the version line" });
      const page = await browser.execute(() => document.querySelector("main").textContent);
      assert.match(page, new RegExp(`UpdatesVersion ${NEW_VERSION.replaceAll(".", "\\.")} is availableUpdate and restart`));

      assert.equal(await clickButton(browser, "aside", "Update and restart"), true);
      const dialog = await waitFor(() => textOf(browser, '[role="dialog"]'), { what: "the what's-new dialog" });
      assert.match(dialog, new RegExp(`^What's newVersion ${NEW_VERSION.replaceAll(".", "\\.")}`));
      assert.deepEqual(
        await browser.execute(() => [...document.querySelectorAll('[role="dialog"] li')].map((item) => item.textContent)),
        ["Faster start", "New topics"],
      );
      assert.equal(await browser.execute(() => document.activeElement?.textContent), "Update and restart");

      assert.equal(await clickButton(browser, '[role="dialog"]', "Update and restart"), true);
      await waitFor(() => !processAlive(oldPid), { what: "the old program to end", timeout: 60_000 });
      const windowId = await waitFor(async () => {
        const id = await findWindow("main");
        if (!id) return null;
        const facts = await windowFacts(id);
        return facts.viewable && facts.pid !== oldPid && id;
      }, { what: "the new program's window", timeout: 30_000 });
      const { pid } = await windowFacts(windowId);
      const session = await attach(pid);
      try {
        assert.deepEqual(await invoke(session.browser, "app.version"), { ok: true, value: NEW_VERSION });
        await goTo(session.browser, "#/settings");
        await waitFor(async () => (await textOf(session.browser, "main .selectable")) === `Version ${NEW_VERSION}`, {
          what: "the new version on the settings page",
        });
        // The feed's version is the running one now: no card.
        await waitFor(async () => (await textOf(session.browser, "main")).includes("The latest version is installed"), {
          what: "the settings row to report no newer version",
        });
        assert.equal(await textOf(session.browser, "aside .rounded-xl"), "");
      } finally {
        await session.close();
      }
    } finally {
      await app.close();
      // The restarted program is no child of the test: found by where it runs from.
      const restarted = programsIn(root).flatMap(familyOf);
      for (const pid of restarted) if (processAlive(pid)) process.kill(pid, "SIGTERM");
      await awaitEnd(restarted);
    }
  });
});
