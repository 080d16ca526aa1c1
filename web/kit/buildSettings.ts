// Addresses fixed when the front end is built (config/build-settings.env).
export interface BuildSettings {
  apiUrl: string;
  playerHost: string;
  updatePubkey: string;
  liveStreamUrl: string;
  liveSiteUrl: string;
  mediaCdnDomain: string;
  thumbnailHost: string;
  avatarHosts: string[];
  apiOrigin: string;
  playerOrigin: string;
  liveStreamOrigin: string;
}

declare const __BUILD_SETTINGS__: BuildSettings;

export const BUILD_SETTINGS: Readonly<BuildSettings> = Object.freeze(__BUILD_SETTINGS__);
