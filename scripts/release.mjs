// Makes a release for the update host: builds the program with the
// product's build settings, packs it into a gzip-compressed tar archive,
// signs the archive with minisign and the given secret key, and writes the
// feed that offers it.
//
//   node scripts/release.mjs --key SECRET_KEY --base-url URL [--notes FILE] [--out DIR]
//
// URL is the address the archive will be served from (a folder); the files
// written to DIR (default build-release/publish) go there and to
// <update host>/updates/:
//   orvello-<version>-linux-<arch>.tar.gz          the archive (the program "orvello")
//   orvello-<version>-linux-<arch>.tar.gz.minisig  its signature
//   latest-linux-<arch>.json                        the feed
// <arch> is the processor the program is built for, this machine's
// ("x86_64" or "aarch64"): the program updates only from its own.
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";
import { readBuildSettings } from "./build-settings.mjs";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
export const PROGRAM = "orvello";
export const TARGET = "linux";
/** The processor of this machine, as the program's feed address names it. */
export const ARCH = { x64: "x86_64", arm64: "aarch64" }[process.arch];
/** The feed a program of this machine reads. */
export const FEED = `latest-${TARGET}-${ARCH}.json`;

export function releaseVersion() {
  return readBuildSettings().version;
}

/** Packs `program` as the archive's one file, named PROGRAM. */
export function packArchive(program, archive) {
  const staging = mkdtempSync(path.join(os.tmpdir(), "orvello-release-"));
  try {
    copyFileSync(program, path.join(staging, PROGRAM));
    execFileSync("tar", ["--create", "--gzip", "--file", archive, "--owner=0", "--group=0", "--numeric-owner",
      "--mode=u+rwx,go+rx,go-w", "-C", staging, PROGRAM]);
  } finally {
    rmSync(staging, { recursive: true, force: true });
  }
}

/**
 * Signs `archive` with minisign and answers the signature's text. The
 * trusted comment names the version: the updater installs an archive only
 * under the version it was signed for.
 */
export function signArchive({ archive, secretKey, version, signature = `${archive}.minisig` }) {
  execFileSync("minisign", ["-S", "-s", secretKey, "-m", archive, "-x", signature,
    "-t", `version:${version} file:${path.basename(archive)}`], { stdio: ["inherit", "ignore", "inherit"] });
  return readFileSync(signature, "utf8");
}

/** The feed that offers one release. */
export function feedFor({ version, notes, url, signature, pubDate = new Date().toISOString() }) {
  const feed = { version, pubDate, url, signature };
  if (notes && notes.trim()) feed.notes = notes;
  return JSON.stringify(feed, null, 2) + "\n";
}

function verifyWithConfiguredKey(archive, signature, pubkeyBase64) {
  const folder = mkdtempSync(path.join(os.tmpdir(), "orvello-release-key-"));
  try {
    const pub = path.join(folder, "update.pub");
    writeFileSync(pub, Buffer.from(pubkeyBase64, "base64"));
    execFileSync("minisign", ["-V", "-q", "-p", pub, "-m", archive, "-x", signature]);
  } catch {
    throw new Error("the archive does not verify with VM_UPDATE_PUBKEY: sign with the secret key of that public key");
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

function main() {
  const { values } = parseArgs({
    options: {
      key: { type: "string" },
      "base-url": { type: "string" },
      notes: { type: "string" },
      out: { type: "string", default: path.join(ROOT, "build-release/publish") },
    },
  });
  if (!values.key || !values["base-url"]) {
    console.error("usage: node scripts/release.mjs --key SECRET_KEY --base-url URL [--notes FILE] [--out DIR]");
    process.exit(2);
  }
  const settings = readBuildSettings();
  if (!settings.playerHost) throw new Error("VM_PLAYER_HOST is empty: the release would have no update feed");
  if (!settings.updatePubkey) throw new Error("VM_UPDATE_PUBKEY is empty: the release could not check updates");

  execFileSync(path.join(ROOT, "scripts/build.sh"), {
    stdio: "inherit",
    env: { ...process.env, BUILD_DIR: "build-release", DIST_DIR: "build-release/dist" },
  });
  const version = releaseVersion();
  if (!ARCH) throw new Error(`no releases are made for the processor ${process.arch}`);
  const name = `${PROGRAM}-${version}-${TARGET}-${ARCH}.tar.gz`;
  mkdirSync(values.out, { recursive: true });
  const stripped = path.join(values.out, PROGRAM);
  execFileSync("strip", ["-o", stripped, path.join(ROOT, "build-release", PROGRAM)]);
  const archive = path.join(values.out, name);
  packArchive(stripped, archive);
  rmSync(stripped);
  const signature = signArchive({ archive, secretKey: values.key, version });
  verifyWithConfiguredKey(archive, `${archive}.minisig`, settings.updatePubkey);
  const notes = values.notes ? readFileSync(values.notes, "utf8") : undefined;
  const url = `${values["base-url"].replace(/\/+$/, "")}/${name}`;
  writeFileSync(path.join(values.out, FEED), feedFor({ version, notes, url, signature }));
  console.log(`release ${version}: ${values.out}`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  try {
    main();
  } catch (error) {
    console.error(`release: ${error.message}`);
    process.exit(1);
  }
}
