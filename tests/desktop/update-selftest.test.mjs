// The update self-test of the real program, installed into a throw-away
// folder, against a loopback update host serving archives signed at test
// time.
import assert from "node:assert/strict";
import { existsSync, mkdtempSync, readdirSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, it } from "node:test";
import { startUpdateServer } from "../fixtures/update-server.mjs";
import { PLAYER_PORT, invoke, launch, makeHome } from "./harness.mjs";
import {
  ARCH,
  FEED,
  OLD_VERSION,
  digest,
  foreignProgram,
  feedFor,
  hostileArchive,
  installFixture,
  installationState,
  makeKeyPair,
  NEW_VERSION,
  nextProgram,
  release,
  runSelftest,
  signed,
} from "./update-kit.mjs";

const line = (debug) => `update selftest: ${debug}\n`;

describe("update self-test", () => {
  let folder;
  let root;
  let program;
  let server;
  let good;
  let newProgram;
  let installedVersion;
  const homes = [];

  const selftest = async () => {
    const home = makeHome();
    homes.push(home);
    const result = await runSelftest(program, home);
    assert.equal(result.code, 0, result.stdout);
    return result.stdout;
  };
  const offer = (version, { signature = good.signature, file = "good.tar.gz" } = {}) =>
    server.setFeed(feedFor({ version, notes: "- Faster", url: server.fileUrl(file), signature }));

  before(async () => {
    folder = mkdtempSync(path.join(os.tmpdir(), "orvello-update-"));
    root = path.join(folder, "app");
    program = installFixture(folder, root);
    installedVersion = readdirSync(path.join(root, "versions"))[0];
    newProgram = nextProgram(path.join(folder, "orvello-new"));
    good = release(folder, { name: "good.tar.gz", program: newProgram, version: NEW_VERSION });
    server = await startUpdateServer({ port: PLAYER_PORT });
    server.setFile("good.tar.gz", good.bytes);
  });
  after(async () => {
    await server?.close();
    for (const home of homes) home.remove();
    rmSync(folder, { recursive: true, force: true });
  });

  it("finds nothing to install when the feed offers the running or an older version", async () => {
    for (const version of [OLD_VERSION, "0.0.9"]) {
      offer(version);
      assert.equal(await selftest(), line('Ok("up to date")'), version);
    }
    const agents = new Set(server.requests.map((request) => request.userAgent));
    assert.deepEqual([...agents], [`Orvello/${OLD_VERSION} (linux; updater)`]);
  });

  it("reports a feed it cannot reach as a check error", async () => {
    await server.close();
    try {
      const output = await selftest();
      assert.match(output, new RegExp(`^update selftest: Err\\("check: cannot read the update feed http://127\\.0\\.0\\.1:\\d+/updates/${FEED.replaceAll(".", "\\.")}: .+"\\)\n$`));
    } finally {
      server = await startUpdateServer({ port: PLAYER_PORT });
      server.setFile("good.tar.gz", good.bytes);
    }
  });

  it("refuses a bad signature, another key, a cut download, a hostile archive and a program that cannot run here, keeping the old program", async () => {
    const other = makeKeyPair(folder, "other");
    const byOther = release(folder, { name: "other.tar.gz", program: newProgram, version: NEW_VERSION, key: other });
    const hostile = signed({ archive: hostileArchive(folder, newProgram), version: NEW_VERSION });
    const foreign = foreignProgram(newProgram, path.join(folder, "orvello-foreign"));
    const forAnother = release(folder, { name: "foreign.tar.gz", program: foreign.program, version: NEW_VERSION });
    // The running version's program, signed as the next one.
    const misnamed = release(folder, { name: "misnamed.tar.gz", program, version: NEW_VERSION });
    const installed = installationState(root);
    const cases = [
      // Another program's archive: two archives of one program packed within
      // the same second are the same bytes.
      ["a file other than the signed one", () => server.setFile("swapped.tar.gz", forAnother.bytes), { file: "swapped.tar.gz" },
        "the signature does not verify: the signature does not match the file"],
      ["a release signed by another key", () => server.setFile("other.tar.gz", byOther.bytes),
        { file: "other.tar.gz", signature: byOther.signature }, "not with the configured key"],
      ["a download cut short", () => server.setFile("cut.tar.gz", good.bytes, { cut: true }), { file: "cut.tar.gz" },
        "cannot download"],
      ["a hostile archive", () => server.setFile("hostile.tar.gz", hostile.bytes),
        { file: "hostile.tar.gz", signature: hostile.signature }, 'cannot unpack the update: link \\"escape\\" leads out of the folder'],
      ["a program for another processor", () => server.setFile("foreign.tar.gz", forAnother.bytes),
        { file: "foreign.tar.gz", signature: forAnother.signature },
        `the update's program cannot run here: it is a program for ${foreign.arch}, not for this ${ARCH} machine`],
      ["a program of another version", () => server.setFile("misnamed.tar.gz", misnamed.bytes),
        { file: "misnamed.tar.gz", signature: misnamed.signature },
        `the update's program cannot run here: it says it is version \\"${OLD_VERSION}\\"`],
    ];
    for (const [what, serve, where, reason] of cases) {
      serve();
      offer(NEW_VERSION, where);
      const output = await selftest();
      assert.ok(output.startsWith(`update selftest: Err("install ${NEW_VERSION}: `), `${what}: ${output}`);
      assert.ok(output.includes(reason), `${what}: ${output}`);
      assert.deepEqual(installationState(root), installed, what);
    }
    assert.ok(!existsSync(path.join(folder, "outside")));
    // Still the old program, and it still runs.
    offer(OLD_VERSION);
    assert.equal(await selftest(), line('Ok("up to date")'));
  });

  it("installs a newer version, which starts and reports its version", async () => {
    offer(NEW_VERSION);
    assert.equal(await selftest(), line(`Ok("installed ${NEW_VERSION}")`));
    const state = installationState(root);
    assert.equal(state.program, digest(newProgram));
    assert.match(state.current, new RegExp(`^versions/${NEW_VERSION.replaceAll(".", "\\.")}-`));
    // The new version beside the one that ran (it goes at the next update).
    assert.deepEqual(state.versions, [path.basename(state.current), installedVersion].sort());

    const home = makeHome();
    homes.push(home);
    const app = await launch({ binary: program, home });
    try {
      assert.deepEqual(await invoke(app.browser, "app.version"), { ok: true, value: NEW_VERSION });
    } finally {
      await app.close();
    }
  });
});
