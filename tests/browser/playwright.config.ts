import { defineConfig } from "@playwright/test";

// Debian's Chromium, never a downloaded browser. These flags keep it from
// reaching for the network on its own.
const CHROMIUM_ARGS = [
  "--no-sandbox",
  "--disable-gpu",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--no-first-run",
  "--disable-quic",
  // The desktop web view starts media without a user gesture; so does this.
  "--autoplay-policy=no-user-gesture-required",
];

export default defineConfig({
  testDir: ".",
  testMatch: "**/*.spec.ts",
  outputDir: "../../test-results/browser",
  fullyParallel: true,
  workers: process.env.CI ? 2 : 4,
  retries: 0,
  timeout: 30_000,
  reporter: [["list"]],
  globalSetup: "./global-setup.ts",
  use: {
    browserName: "chromium",
    headless: true,
    launchOptions: { executablePath: "/usr/bin/chromium", args: CHROMIUM_ARGS },
    baseURL: process.env.ORVELLO_DIST_ORIGIN,
    locale: "en-US",
  },
});
