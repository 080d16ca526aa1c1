// Releases and installations for the update tests: the fixture program
// installed into a throw-away folder by scripts/install.sh, the same program
// built as the next version, archives signed by Debian's minisign with
// the test key (or another throw-away key), and runs of the self-test.
import { execFileSync, spawn } from "node:child_process";
import { createHash } from "node:crypto";
import { mkdirSync, readFileSync, readlinkSync, readdirSync, symlinkSync, writeFileSync } from "node:fs";
import path from "node:path";
import { ARCH, FEED, feedFor, packArchive, releaseVersion, signArchive } from "../../scripts/release.mjs";
import { FIXTURE_BINARY, NEXT_FIXTURE_BINARY, ROOT, TEST_BUILD } from "./harness.mjs";

export { ARCH, FEED, feedFor };
export const OLD_VERSION = releaseVersion();
// The key the fixture program trusts (build-fixture.sh makes it).
export const TEST_KEY = { secret: path.join(TEST_BUILD, "update-test-key/update.key") };

export const NEW_VERSION = JSON.parse(readFileSync(path.join(TEST_BUILD, "dist-fixture-next/build-settings.json"), "utf8"))
  .version;

/** The processes whose program file lies in `folder`. */
export function programsIn(folder) {
  return readdirSync("/proc")
    .filter((name) => /^\d+$/.test(name))
    .map(Number)
    .filter((pid) => {
      try {
        return readlinkSync(`/proc/${pid}/exe`).startsWith(folder + path.sep);
      } catch {
        return false;
      }
    });
}

/** The next version's program, as a release ships it. */
export function nextProgram(out) {
  return stripped(NEXT_FIXTURE_BINARY, out);
}

/** `program` copied to `out` and marked as built for another processor (ELF e_machine). */
export function foreignProgram(program, out) {
  const bytes = readFileSync(program);
  const other = ARCH === "x86_64" ? { name: "aarch64", machine: 183 } : { name: "x86_64", machine: 62 };
  bytes.writeUInt16LE(other.machine, 18);
  writeFileSync(out, bytes, { mode: 0o755 });
  return { program: out, arch: other.name };
}

// Without its debugging information, as a release ships it: a small archive.
function stripped(binary, out) {
  execFileSync("strip", ["-o", out, binary]);
  return out;
}

export function makeKeyPair(folder, name) {
  const pair = { public: path.join(folder, `${name}.pub`), secret: path.join(folder, `${name}.key`) };
  execFileSync("minisign", ["-G", "-W", "-f", "-p", pair.public, "-s", pair.secret], { stdio: "ignore" });
  return pair;
}

/** A signed release archive of `program`, as the release tooling makes it. */
export function release(folder, { name, program, version, key = TEST_KEY }) {
  const archive = path.join(folder, name);
  packArchive(program, archive);
  return signed({ archive, version, key });
}

/** `archive` signed for `version` as the release tooling signs. */
export function signed({ archive, version, key = TEST_KEY }) {
  const signature = signArchive({ archive, secretKey: key.secret, version });
  return { archive, bytes: readFileSync(archive), signature };
}

/** An archive holding the program and a link that leads out of its folder. */
export function hostileArchive(folder, program) {
  const staging = path.join(folder, "hostile");
  mkdirSync(staging, { recursive: true });
  execFileSync("cp", [program, path.join(staging, "orvello")]);
  symlinkSync("../../../outside", path.join(staging, "escape"));
  const archive = path.join(folder, "hostile.tar.gz");
  execFileSync("tar", ["--create", "--gzip", "--file", archive, "-C", staging, "orvello", "escape"]);
  return archive;
}

/** Installs the fixture program into `root` with scripts/install.sh. */
export function installFixture(folder, root) {
  const archive = path.join(folder, "installed.tar.gz");
  packArchive(stripped(FIXTURE_BINARY, path.join(folder, "orvello-installed")), archive);
  execFileSync(path.join(ROOT, "scripts/install.sh"), [archive, root], { stdio: "ignore" });
  return path.join(root, "current/orvello");
}

/** What an installation holds: the current link, the version folders and the current program's digest. */
export function installationState(root) {
  return {
    current: readlinkSync(path.join(root, "current")),
    versions: readdirSync(path.join(root, "versions")).sort(),
    program: digest(path.join(root, "current/orvello")),
  };
}

export function digest(file) {
  return createHash("sha256").update(readFileSync(file)).digest("hex");
}

/** Runs the program with VM_UPDATE_SELFTEST set to the empty text; answers {code, stdout}. */
export function runSelftest(program, home) {
  return new Promise((resolve, reject) => {
    const child = spawn(program, [], {
      env: { ...process.env, ...home.env, VM_UPDATE_SELFTEST: "" },
      stdio: ["ignore", "pipe", "ignore"],
    });
    let stdout = "";
    child.stdout.on("data", (chunk) => (stdout += chunk));
    child.once("error", reject);
    child.once("close", (code, signal) => resolve({ code, signal, stdout }));
  });
}
