// Serves the built dist/ for the whole run, and builds and serves the
// test-only harness page; the tests read their origins from
// ORVELLO_DIST_ORIGIN and ORVELLO_HARNESS_ORIGIN (set here, so each worker
// inherits them).
import path from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import { startStaticServer } from "../fixtures/static-server.mjs";
import { HARNESS_OUT_DIR } from "./harness/vite.config";

const HERE = path.dirname(fileURLToPath(import.meta.url));
const ROOT = path.resolve(HERE, "../..");

export default async function globalSetup() {
  const dist = process.env.ORVELLO_DIST ?? path.join(ROOT, "dist");
  const app = await startStaticServer(dist);
  process.env.ORVELLO_DIST_ORIGIN = app.origin;

  await build({ configFile: path.join(HERE, "harness", "vite.config.ts") });
  const harness = await startStaticServer(HARNESS_OUT_DIR);
  process.env.ORVELLO_HARNESS_ORIGIN = harness.origin;

  return async () => {
    await app.close();
    await harness.close();
  };
}
