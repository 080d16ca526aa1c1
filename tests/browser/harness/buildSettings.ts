// Stands in for web/shell/kit/buildSettings.ts in the harness build: the product's
// settings, with the catalogue API address read from "?api=" of the page.
import type { BuildSettings } from "../../../web/shell/kit/buildSettings";

declare const __BASE_BUILD_SETTINGS__: BuildSettings;

const apiUrl = (new URLSearchParams(location.search).get("api") ?? "").replace(/\/+$/, "");

export const BUILD_SETTINGS: Readonly<BuildSettings> = Object.freeze({
  ...__BASE_BUILD_SETTINGS__,
  apiUrl,
  apiOrigin: apiUrl === "" ? "" : new URL(apiUrl).origin,
});
