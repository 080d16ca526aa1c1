import { BUILD_SETTINGS } from "../kit/buildSettings";

export interface ServiceConfig {
  /** Catalogue API base, no trailing "/"; empty selects the demo catalogue. */
  apiUrl: string;
  /** Player page base, no trailing "/"; empty: no in-page player. */
  playerHost: string;
  /** Origin of playerHost; empty when playerHost is. */
  playerOrigin: string;
}

// The build settings already strip trailing slashes and derive the origin.
export const serviceConfig: Readonly<ServiceConfig> = Object.freeze({
  apiUrl: BUILD_SETTINGS.apiUrl,
  playerHost: BUILD_SETTINGS.playerHost,
  playerOrigin: BUILD_SETTINGS.playerOrigin,
});
