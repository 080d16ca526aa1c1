// Stands in for web/kit/buildSettings.ts in the harness build: the product's
// settings, with the catalogue API address read from "?api=" of the page and
// the player page host from "?player=" (none when absent) and the live TV
// stream's from "?stream=".
import type { BuildSettings } from "../../../web/kit/buildSettings";

declare const __BASE_BUILD_SETTINGS__: BuildSettings;

const params = new URLSearchParams(location.search);
const apiUrl = (params.get("api") ?? "").replace(/\/+$/, "");
const playerHost = (params.get("player") ?? "").replace(/\/+$/, "");
const liveStreamUrl = params.get("stream") ?? __BASE_BUILD_SETTINGS__.liveStreamUrl;

export const BUILD_SETTINGS: Readonly<BuildSettings> = Object.freeze({
  ...__BASE_BUILD_SETTINGS__,
  apiUrl,
  apiOrigin: apiUrl === "" ? "" : new URL(apiUrl).origin,
  playerHost,
  playerOrigin: playerHost === "" ? "" : new URL(playerHost).origin,
  liveStreamUrl,
  liveStreamOrigin: new URL(liveStreamUrl).origin,
});
