// The player page's build: its settings (settings.env, overridable from the
// environment), the content-security policy derived from them, and the Vite
// configuration. Run directly, it builds into player-page/dist/ (or the
// folder given as the first argument).
import { readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import { parseSettingsText } from "../scripts/build-settings.mjs";

const HERE = path.dirname(fileURLToPath(import.meta.url));
export const SETTINGS_FILE = path.join(HERE, "settings.env");
export const DEFAULT_OUT_DIR = path.join(HERE, "dist");
// The deployment serves index.html with these headers; the page carries the
// same policy in a meta tag, less what only a header can say.
export const HEADERS_FILE = "headers.json";

// "scheme://host[:port]" and nothing else: custom schemes (app://localhost)
// have no origin in URL terms, so the form is checked by hand.
function readOrigin(text, key) {
  let parsed;
  try {
    parsed = new URL(text);
  } catch {
    throw new Error(`${key}: not an origin: ${text}`);
  }
  const origin = `${parsed.protocol}//${parsed.host}`;
  if (parsed.host === "" || origin !== text.replace(/\/$/, "")) throw new Error(`${key}: not an origin: ${text}`);
  return origin;
}

export function readPlayerPageSettings(env = process.env) {
  const file = parseSettingsText(readFileSync(SETTINGS_FILE, "utf8"));
  const value = (key) => (env[key] ?? file[key] ?? "").trim();
  const youtubeApiUrl = value("VM_YOUTUBE_API_URL");
  const api = URL.canParse(youtubeApiUrl) ? new URL(youtubeApiUrl) : null;
  if (api?.protocol !== "https:" && api?.protocol !== "http:") {
    throw new Error(`VM_YOUTUBE_API_URL must be an http(s) address: ${youtubeApiUrl}`);
  }
  const parentOrigins = value("VM_PLAYER_PARENT_ORIGINS")
    .split(/\s+/)
    .filter(Boolean)
    .map((origin) => readOrigin(origin, "VM_PLAYER_PARENT_ORIGINS"));
  if (parentOrigins.length === 0) throw new Error("VM_PLAYER_PARENT_ORIGINS is empty");
  return { youtubeApiUrl: api.href, youtubeOrigin: api.origin, parentOrigins };
}

/** The page's policy; `header` adds frame-ancestors, which a meta tag cannot carry. */
export function contentSecurityPolicy(settings, { header = false } = {}) {
  const directives = [
    "default-src 'none'",
    `script-src 'self' ${settings.youtubeOrigin}`,
    `frame-src ${settings.youtubeOrigin}`,
    "style-src 'self'",
    "base-uri 'none'",
    "form-action 'none'",
  ];
  if (header) directives.push(`frame-ancestors ${settings.parentOrigins.join(" ")}`);
  return directives.join("; ");
}

export function pageHeaders(settings) {
  return {
    "Content-Security-Policy": contentSecurityPolicy(settings, { header: true }),
    "X-Content-Type-Options": "nosniff",
  };
}

export function playerPageViteConfig({ settings, outDir = DEFAULT_OUT_DIR }) {
  return {
    configFile: false,
    root: HERE,
    base: "./",
    publicDir: false,
    logLevel: "warn",
    define: { __PLAYER_PAGE_SETTINGS__: JSON.stringify(settings) },
    plugins: [
      {
        name: "player-page-policy",
        transformIndexHtml: () => [
          {
            tag: "meta",
            attrs: { "http-equiv": "Content-Security-Policy", content: contentSecurityPolicy(settings) },
            injectTo: "head-prepend",
          },
        ],
        writeBundle() {
          writeFileSync(path.join(outDir, HEADERS_FILE), JSON.stringify(pageHeaders(settings), null, 2) + "\n");
        },
      },
    ],
    build: {
      outDir,
      emptyOutDir: true,
      target: "safari16",
      assetsInlineLimit: 0,
      modulePreload: { polyfill: false },
    },
  };
}

/** Builds the page with the settings read from `env` into `outDir`; answers the settings. */
export async function buildPlayerPage({ env = process.env, outDir = DEFAULT_OUT_DIR } = {}) {
  const settings = readPlayerPageSettings(env);
  await build(playerPageViteConfig({ settings, outDir }));
  return settings;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const outDir = path.resolve(process.argv[2] ?? DEFAULT_OUT_DIR);
  const settings = await buildPlayerPage({ outDir });
  process.stdout.write(`player page built into ${outDir} (API ${settings.youtubeApiUrl}; parents ${settings.parentOrigins.join(" ")})\n`);
}
