// The user's settings: the record, its defaults and how a stored value is read
// back. SettingsProvider holds the live copy.
import { isContentLanguage, type ContentLanguage } from "./constants";
import { readStored } from "./storage";

export const SETTINGS_KEY = "settings.v1";

export type ThemeMode = "system" | "light" | "dark";

export const UI_LANGUAGES = ["uk", "ru", "en"] as const;
export type UiLanguage = (typeof UI_LANGUAGES)[number];

/** Each interface language by its own name, whatever the interface language. */
export const LANGUAGE_NAMES: Readonly<Record<UiLanguage, string>> = {
  uk: "Українська",
  ru: "Русский",
  en: "English",
};

export interface HomeSettings {
  showShorts: boolean;
  showRandomFind: boolean;
}

export interface NotificationSettings {
  newVideos: boolean;
  live: boolean;
  tags: boolean;
}

export interface Settings {
  theme: ThemeMode;
  uiLanguage: UiLanguage;
  /** Never empty; written in the order of CONTENT_LANGUAGES. */
  contentLanguages: ContentLanguage[];
  home: HomeSettings;
  unwatchedOnly: boolean;
  notifications: NotificationSettings;
  autoFloat: boolean;
}

export const DEFAULT_SETTINGS: Settings = {
  theme: "system",
  uiLanguage: "uk",
  contentLanguages: ["uk"],
  home: { showShorts: true, showRandomFind: true },
  unwatchedOnly: false,
  notifications: { newVideos: false, live: false, tags: false },
  autoFloat: true,
};

export function isUiLanguage(value: unknown): value is UiLanguage {
  return (UI_LANGUAGES as readonly unknown[]).includes(value);
}

/** The browser's language when it is one of the interface languages, else English. */
export function systemLanguage(): UiLanguage {
  const tag = typeof navigator === "undefined" ? "" : (navigator.language ?? "");
  const language = tag.slice(0, 2).toLowerCase();
  return isUiLanguage(language) ? language : "en";
}

export function defaultContentLanguages(language: string): ContentLanguage[] {
  if (language === "ru") return ["uk", "ru"];
  if (language === "en") return ["uk", "ru", "en"];
  return ["uk"];
}

/** The defaults, with the system's language and its content languages. */
export function defaultSettings(): Settings {
  const uiLanguage = systemLanguage();
  return { ...DEFAULT_SETTINGS, uiLanguage, contentLanguages: defaultContentLanguages(uiLanguage) };
}

function asRecord(value: unknown): Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value) ? (value as Record<string, unknown>) : {};
}

const onUnlessFalse = (value: unknown): boolean => value !== false;
const offUnlessTrue = (value: unknown): boolean => value === true;

/** Any stored value turned into settings: exact values only, defaults for the rest. */
export function readSettings(stored: unknown): Settings {
  const record = asRecord(stored);
  const home = asRecord(record.home);
  const notifications = asRecord(record.notifications);
  const uiLanguage = isUiLanguage(record.uiLanguage) ? record.uiLanguage : systemLanguage();
  const kept = Array.isArray(record.contentLanguages) ? record.contentLanguages.filter(isContentLanguage) : [];
  const contentLanguages = [...new Set(kept)];
  return {
    theme: record.theme === "light" || record.theme === "dark" ? record.theme : "system",
    uiLanguage,
    contentLanguages: contentLanguages.length > 0 ? contentLanguages : defaultContentLanguages(uiLanguage),
    home: { showShorts: onUnlessFalse(home.showShorts), showRandomFind: onUnlessFalse(home.showRandomFind) },
    unwatchedOnly: offUnlessTrue(record.unwatchedOnly),
    notifications: {
      newVideos: offUnlessTrue(notifications.newVideos),
      live: offUnlessTrue(notifications.live),
      tags: offUnlessTrue(notifications.tags),
    },
    autoFloat: onUnlessFalse(record.autoFloat),
  };
}

export function loadSettings(): Settings {
  return readSettings(readStored(SETTINGS_KEY, {}));
}

function isDefaultSet(languages: readonly ContentLanguage[], uiLanguage: UiLanguage): boolean {
  const defaults = defaultContentLanguages(uiLanguage);
  return languages.length === defaults.length && languages.every((language) => defaults.includes(language));
}

/**
 * `current` with the given fields laid over it one level deep. Content
 * languages still at the default set of the old interface language follow a
 * change of the interface language.
 */
export function mergeSettings(current: Settings, partial: Partial<Settings>): Settings {
  const next: Settings = { ...current };
  for (const key of Object.keys(partial) as Array<keyof Settings>) {
    if (partial[key] !== undefined) Object.assign(next, { [key]: partial[key] });
  }
  if (
    partial.uiLanguage !== undefined &&
    partial.uiLanguage !== current.uiLanguage &&
    partial.contentLanguages === undefined &&
    isDefaultSet(current.contentLanguages, current.uiLanguage)
  ) {
    next.contentLanguages = defaultContentLanguages(partial.uiLanguage);
  }
  return next;
}

/** Whether playback may move into the floating window on its own; read afresh on every call. */
export function readAutoFloat(): boolean {
  return asRecord(readStored(SETTINGS_KEY, {})).autoFloat !== false;
}
