// The built-in TV channels. The stream and site addresses are build settings,
// so the content-security policy names the stream's host and a test build can
// point it at a loopback stream.
import { BUILD_SETTINGS } from "../../kit/buildSettings";
import type { ContentLanguage, LocalizedText } from "../../kit/constants";
import poster from "./live-poster.jpg";

export interface LiveChannel {
  slug: string;
  title: LocalizedText;
  subtitle: LocalizedText;
  language: ContentLanguage;
  streamUrl: string;
  poster: string;
  siteUrl: string;
}

export const LIVE_CHANNELS: readonly LiveChannel[] = [
  {
    slug: "live-tv",
    title: { uk: "Телеканал «Надія»", ru: "Телеканал «Надежда»", en: "Hope Channel Ukraine" },
    subtitle: { uk: "Прямий етер", ru: "Прямой эфир", en: "Live broadcast" },
    language: "uk",
    streamUrl: BUILD_SETTINGS.liveStreamUrl,
    poster,
    siteUrl: BUILD_SETTINGS.liveSiteUrl,
  },
];

/** The text for the interface language: "ru" and "en" pick theirs, anything else the Ukrainian one. */
export function localizedText(text: LocalizedText, language: string): string {
  const code = language.slice(0, 2);
  if (code === "ru") return text.ru;
  if (code === "en") return text.en;
  return text.uk;
}
