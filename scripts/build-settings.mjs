// Reads config/build-settings.env, lets the environment override each key,
// and answers the settings both builds use, with the version of package.json.
// The front-end build writes what it used into its output
// (build-settings.json); the native build reads them from there, so the two
// always agree.
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import path from "node:path";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
export const SETTINGS_FILE = path.join(ROOT, "config", "build-settings.env");
const PACKAGE_FILE = path.join(ROOT, "package.json");
/** The file of a front-end build's output that holds its settings. */
export const SETTINGS_OUTPUT = "build-settings.json";

export function parseSettingsText(text) {
  const settings = {};
  for (const [index, raw] of text.split(/\r?\n/).entries()) {
    const line = raw.trim();
    if (line === "" || line.startsWith("#")) continue;
    const eq = line.indexOf("=");
    if (eq <= 0) throw new Error(`${SETTINGS_FILE}:${index + 1}: expected KEY=value`);
    settings[line.slice(0, eq).trim()] = line.slice(eq + 1).trim();
  }
  return settings;
}

function originOf(url, key) {
  if (url === "") return "";
  const parsed = new URL(url);
  if (parsed.protocol !== "https:" && parsed.protocol !== "http:") {
    throw new Error(`${key} must be an http(s) address: ${url}`);
  }
  return parsed.origin;
}

export function readBuildSettings(env = process.env) {
  const file = parseSettingsText(readFileSync(SETTINGS_FILE, "utf8"));
  const value = (key) => (env[key] ?? file[key] ?? "").trim();
  const apiUrl = value("VM_API_URL").replace(/\/+$/, "");
  const playerHost = value("VM_PLAYER_HOST").replace(/\/+$/, "");
  const liveStreamUrl = value("VM_LIVE_STREAM_URL");
  const settings = {
    version: JSON.parse(readFileSync(PACKAGE_FILE, "utf8")).version,
    apiUrl,
    playerHost,
    updatePubkey: value("VM_UPDATE_PUBKEY"),
    liveStreamUrl,
    liveSiteUrl: value("VM_LIVE_SITE_URL"),
    mediaCdnDomain: value("VM_MEDIA_CDN_DOMAIN"),
    thumbnailHost: originOf(value("VM_THUMBNAIL_HOST"), "VM_THUMBNAIL_HOST"),
    avatarHosts: value("VM_AVATAR_HOSTS").split(/\s+/).filter(Boolean).map((h) => originOf(h, "VM_AVATAR_HOSTS")),
    // Origins the content-security policy is built from; they always agree
    // with the addresses above because both come from here.
    apiOrigin: originOf(apiUrl, "VM_API_URL"),
    playerOrigin: originOf(playerHost, "VM_PLAYER_HOST"),
    liveStreamOrigin: originOf(liveStreamUrl, "VM_LIVE_STREAM_URL"),
  };
  return settings;
}

/** Vite plugin: writes the settings a build used into its output. */
export function writeBuildSettings(settings) {
  return {
    name: "write-build-settings",
    apply: "build",
    generateBundle() {
      this.emitFile({ type: "asset", fileName: SETTINGS_OUTPUT, source: JSON.stringify(settings, null, 2) + "\n" });
    },
  };
}
