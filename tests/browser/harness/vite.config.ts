// Test-only pages (never part of dist/): index.html mounts the catalogue data
// hooks and shows their state; app.html runs the whole application. Both are
// the product's code with one difference: the build settings module is
// swapped for one that takes the catalogue API address (?api=…) and the
// player page host (?player=…) from the page's own address, so every test
// can run its own fixture servers on ports chosen at run time.
import path from "node:path";
import { fileURLToPath } from "node:url";
import tailwindcss from "@tailwindcss/vite";
import react from "@vitejs/plugin-react";
import { defineConfig, type Plugin } from "vite";
import { readBuildSettings } from "../../../scripts/build-settings.mjs";

const HERE = path.dirname(fileURLToPath(import.meta.url));
const ROOT = path.resolve(HERE, "../../..");
const PRODUCT_SETTINGS = path.join(ROOT, "web/kit/buildSettings.ts");
const HARNESS_SETTINGS = path.join(HERE, "buildSettings.ts");

function harnessBuildSettings(): Plugin {
  return {
    name: "harness-build-settings",
    enforce: "pre",
    async resolveId(source, importer, options) {
      if (importer === HARNESS_SETTINGS) return null;
      const resolved = await this.resolve(source, importer, { ...options, skipSelf: true });
      return resolved?.id === PRODUCT_SETTINGS ? HARNESS_SETTINGS : null;
    },
  };
}

export const HARNESS_OUT_DIR = path.join(ROOT, "test-results/harness");

export default defineConfig({
  root: HERE,
  base: "/",
  logLevel: "warn",
  publicDir: path.join(ROOT, "web/public"),
  plugins: [harnessBuildSettings(), react(), tailwindcss()],
  define: {
    __BASE_BUILD_SETTINGS__: JSON.stringify(readBuildSettings()),
  },
  build: {
    outDir: HARNESS_OUT_DIR,
    emptyOutDir: true,
    target: "es2022",
    sourcemap: true,
    rollupOptions: { input: { index: path.join(HERE, "index.html"), app: path.join(HERE, "app.html") } },
  },
});
