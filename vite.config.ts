import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";
import { readBuildSettings } from "./scripts/build-settings.mjs";

export default defineConfig({
  root: "web",
  base: "/",
  publicDir: "public",
  plugins: [react(), tailwindcss()],
  define: {
    __BUILD_SETTINGS__: JSON.stringify(readBuildSettings()),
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
    include: ["web/**/*.test.{ts,tsx}", "scripts/**/*.test.mjs", "player-page/**/*.test.mjs", "tests/fixtures/**/*.test.ts"],
    environment: "jsdom",
    setupFiles: ["web/testSetup.ts"],
    restoreMocks: true,
  },
});
