// Benchmarks of the front end in Debian's Chromium. Not part of ./test: run
//   npx vite build && npx playwright test --config bench/playwright.config.ts
// They print figures; they assert nothing about time.
import { defineConfig } from "@playwright/test";
import base from "../tests/browser/playwright.config";

export default defineConfig({
  ...base,
  testDir: ".",
  testMatch: "**/*.bench.ts",
  outputDir: "../test-results/bench",
  globalSetup: "../tests/browser/global-setup.ts",
  fullyParallel: false,
  workers: 1,
  timeout: 600_000,
});
