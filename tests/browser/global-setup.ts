// Serves the built dist/ for the whole run; the tests read its origin from
// ORVELLO_DIST_ORIGIN (set here, so each worker inherits it).
import path from "node:path";
import { fileURLToPath } from "node:url";
import { startStaticServer } from "../fixtures/static-server.mjs";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

export default async function globalSetup() {
  const dist = process.env.ORVELLO_DIST ?? path.join(ROOT, "dist");
  const { origin, close } = await startStaticServer(dist);
  process.env.ORVELLO_DIST_ORIGIN = origin;
  return close;
}
