// Serves the built dist/ for the whole run, and builds and serves the
// test-only harness page; the tests read their origins from
// ORVELLO_DIST_ORIGIN and ORVELLO_HARNESS_ORIGIN (set here, so each worker
// inherits them). The player page runs on its own origin with the YouTube
// API stand-in on another (ORVELLO_PLAYER_ORIGIN, ORVELLO_YOUTUBE_ORIGIN),
// built to take commands from the origins above and from a test-only host
// page (ORVELLO_PLAYER_HOST_ORIGIN); ORVELLO_STRANGER_ORIGIN serves the same
// host page from an origin the player page does not know.
import path from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import { startPlayerPageServer } from "../fixtures/player-page-server.mjs";
import { startStaticServer } from "../fixtures/static-server.mjs";
import { HARNESS_OUT_DIR } from "./harness/vite.config";

const HERE = path.dirname(fileURLToPath(import.meta.url));
const ROOT = path.resolve(HERE, "../..");
const PLAYER_HOST_DIR = path.join(ROOT, "tests/fixtures/player-host");

export default async function globalSetup() {
  const dist = process.env.ORVELLO_DIST ?? path.join(ROOT, "dist");
  const app = await startStaticServer(dist);
  process.env.ORVELLO_DIST_ORIGIN = app.origin;

  await build({ configFile: path.join(HERE, "harness", "vite.config.ts") });
  const harness = await startStaticServer(HARNESS_OUT_DIR);
  process.env.ORVELLO_HARNESS_ORIGIN = harness.origin;

  const playerHost = await startStaticServer(PLAYER_HOST_DIR);
  const stranger = await startStaticServer(PLAYER_HOST_DIR);
  const player = await startPlayerPageServer({
    parentOrigins: ["app://localhost", app.origin, harness.origin, playerHost.origin],
    bare: true,
  });
  process.env.ORVELLO_PLAYER_HOST_ORIGIN = playerHost.origin;
  process.env.ORVELLO_STRANGER_ORIGIN = stranger.origin;
  process.env.ORVELLO_PLAYER_ORIGIN = player.origin;
  process.env.ORVELLO_YOUTUBE_ORIGIN = player.youtubeOrigin;

  return async () => {
    await app.close();
    await harness.close();
    await player.close();
    await playerHost.close();
    await stranger.close();
  };
}
