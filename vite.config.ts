import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";
import { readBuildSettings, writeBuildSettings } from "./scripts/build-settings.mjs";

const settings = readBuildSettings();

export default defineConfig({
  root: "web",
  base: "/",
  publicDir: "public",
  plugins: [react(), tailwindcss(), writeBuildSettings(settings)],
  define: {
    __BUILD_SETTINGS__: JSON.stringify(settings),
  },
  build: {
    outDir: "../dist",
    emptyOutDir: true,
    target: "safari16",
    // The web view loads every asset from the program itself: nothing is
    // gained by inlining small files into the script.
    assetsInlineLimit: 0,
    modulePreload: { polyfill: false },
    // The initial-load budget is measured in brotli by bench/initial-js.mjs.
    chunkSizeWarningLimit: 1000,
  },
  test: {
    root: ".",
    include: ["web/**/*.test.{ts,tsx}", "scripts/**/*.test.mjs", "player-page/**/*.test.{ts,mjs}", "tests/fixtures/**/*.test.ts"],
    environment: "jsdom",
    setupFiles: ["web/testSetup.ts"],
    restoreMocks: true,
    // Budgets for a loaded machine: a test's own (its first import of the
    // modules it loads included) well above its waits' (web/testSetup.ts);
    // half the processors, as a busy machine starts many workers slowly.
    testTimeout: 60_000,
    maxWorkers: "50%",
  },
});
