// Stands in for web/shell/kit/buildSettings.ts in the harness build: the product's
// settings, with the catalogue API address read from "?api=" of the page and
// the player page host from "?player=" (none when absent).
import type { BuildSettings } from "../../../web/shell/kit/buildSettings";

declare const __BASE_BUILD_SETTINGS__: BuildSettings;

const query = new URLSearchParams(location.search);
const apiUrl = (query.get("api") ?? "").replace(/\/+$/, "");
const playerHost = (query.get("player") ?? "").replace(/\/+$/, "");

export const BUILD_SETTINGS: Readonly<BuildSettings> = Object.freeze({
  ...__BASE_BUILD_SETTINGS__,
  apiUrl,
  apiOrigin: apiUrl === "" ? "" : new URL(apiUrl).origin,
  playerHost,
  playerOrigin: playerHost === "" ? "" : new URL(playerHost).origin,
});
