import { availableParallelism } from "node:os";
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
  // One a processor, at most four: a small machine runs fewer at once.
  workers: Math.min(4, availableParallelism()),
  retries: 0,
  // Budgets for a loaded machine: a wait for what a test expects ends well
  // before the test's own budget, so a failure says what it waited for.
  timeout: 60_000,
  expect: { timeout: 15_000 },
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
