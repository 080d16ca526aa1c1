// The update and process services called from the page of the real
// program: the product build without an update host fails its check
// clearly; an installed program checks, installs and restarts into the new
// version, which takes over the application's name on the bus rather than
// handing over to the old one, and reports its version.
import assert from "node:assert/strict";
import { mkdirSync, mkdtempSync, readdirSync, readlinkSync, renameSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, it } from "node:test";
import { startUpdateServer } from "../fixtures/update-server.mjs";
import {
  PLAYER_PORT,
  PRODUCT_BINARY,
  attach,
  awaitEnd,
  familyOf,
  findWindow,
  invoke,
  launch,
  makeHome,
  processAlive,
  sh,
  waitFor,
  windowFacts,
} from "./harness.mjs";
import {
  OLD_VERSION, feedFor, foreignProgram, installFixture, installationState, NEW_VERSION, nextProgram, programsIn, release,
} from "./update-kit.mjs";

describe("update service", () => {
  let folder;
  let server;
  const homes = [];
  const home = () => {
    const made = makeHome();
    homes.push(made);
    return made;
  };

  before(async () => {
    folder = mkdtempSync(path.join(os.tmpdir(), "orvello-update-"));
    server = await startUpdateServer({ port: PLAYER_PORT });
  });
  after(async () => {
    await server?.close();
    for (const made of homes) made.remove();
    rmSync(folder, { recursive: true, force: true });
  });

  it("fails every check clearly when no update host is configured", async () => {
    const app = await launch({ binary: PRODUCT_BINARY, home: home() });
    try {
      assert.deepEqual(await invoke(app.browser, "updater.check"), { ok: false, error: "no update feed is configured" });
      const install = await invoke(app.browser, "updater.download_and_install", { version: "9.9.9" });
      assert.equal(install.ok, false);
    } finally {
      await app.close();
    }
  });

  it("checks, installs the offered version and restarts into it", async () => {
    const root = path.join(folder, "app");
    const program = installFixture(folder, root);
    const newProgram = nextProgram(path.join(folder, "orvello-new"));
    const good = release(folder, { name: "good.tar.gz", program: newProgram, version: NEW_VERSION });
    server.setFile("good.tar.gz", good.bytes);
    const notes = JSON.stringify({ en: ["Faster start"], uk: ["Швидший старт"] });
    server.setFeed(feedFor({ version: NEW_VERSION, notes, url: server.fileUrl("good.tar.gz"), signature: good.signature,
      pubDate: "2026-03-01T12:00:00.000Z" }));

    const app = await launch({ binary: program, home: home() });
    try {
      const [oldPid] = app.programPids;
      assert.deepEqual(await invoke(app.browser, "updater.check"), {
        ok: true,
        value: { version: NEW_VERSION, notes, date: "2026-03-01T12:00:00.000Z" },
      });
      const before = installationState(root);
      const other = await invoke(app.browser, "updater.download_and_install", { version: "9.9.9" });
      assert.deepEqual(other, { ok: false, error: "the last check offered no update to version 9.9.9" });
      assert.deepEqual(await invoke(app.browser, "updater.download_and_install", { version: NEW_VERSION }),
        { ok: true, value: null });
      assert.notEqual(installationState(root).current, before.current);

      // Its answer cannot be read here: the session ends with the process.
      await invoke(app.browser, "process.restart").catch(() => undefined);
      await waitFor(() => !processAlive(oldPid), { what: "the old program to end" });
      const windowId = await waitFor(async () => {
        const id = await findWindow("main");
        if (!id) return null;
        const facts = await windowFacts(id);
        return facts.viewable && facts.pid !== oldPid && id;
      }, { what: "the new program's window" });
      const { pid } = await windowFacts(windowId);
      // The new version runs from the installed folder and stays.
      assert.equal(readlinkSync(`/proc/${pid}/exe`), path.join(root, installationState(root).current, "orvello"));
      // It holds the application's name on the bus: a later launch reaches it.
      const owner = await sh("dbus-send", ["--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
        "org.freedesktop.DBus.GetConnectionUnixProcessID", "string:org.orvello.desktop"]);
      assert.match(owner, new RegExp(`uint32 ${pid}\\b`));
      const session = await attach(pid);
      try {
        assert.deepEqual(await invoke(session.browser, "app.version"), { ok: true, value: NEW_VERSION });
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

  it("keeps the running program when the one to restart into does not start", async () => {
    const root = path.join(folder, "unstartable");
    const program = installFixture(folder, root);
    const app = await launch({ binary: program, home: home() });
    try {
      const [pid] = app.programPids;
      // The system cannot run the first (it ends up with the shell, which
      // reads it as a script); the second ends before it says it runs.
      const cases = [
        ["a program for another processor", (file) => foreignProgram(nextProgram(`${file}.next`), file)],
        ["a program that ends before it starts", (file) => writeFileSync(file, "#!/bin/sh\nexit 127\n", { mode: 0o755 })],
      ];
      for (const [index, [what, make]] of cases.entries()) {
        // `current` leads to a version whose program cannot start.
        mkdirSync(path.join(root, "versions", `broken-${index}`));
        make(path.join(root, "versions", `broken-${index}`, "orvello"));
        symlinkSync(`versions/broken-${index}`, path.join(root, "current.next"));
        renameSync(path.join(root, "current.next"), path.join(root, "current"));

        assert.deepEqual(await invoke(app.browser, "process.restart"),
          { ok: false, error: "the restarted program did not start; this one runs on" }, what);
        assert.ok(processAlive(pid), what);
        assert.deepEqual(await invoke(app.browser, "app.version"), { ok: true, value: OLD_VERSION }, what);
      }
      assert.deepEqual(programsIn(root), [pid], "nothing else of the installation runs");
    } finally {
      await app.close();
    }
  });
});
