import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { defaultSettings, loadSettings, mergeSettings, SETTINGS_KEY, type Settings } from "./settings";
import { clearStored, writeStored } from "./storage";
import { applyTheme, watchSystemTheme } from "./theme";

export interface SettingsContextValue {
  settings: Settings;
  /** Lays the fields over the settings one level deep and stores the whole record. */
  update(partial: Partial<Settings>): void;
  /** Clears all local data and returns to the defaults, storing nothing. */
  resetAll(): void;
}

const SettingsContext = createContext<SettingsContextValue | null>(null);

export function SettingsProvider({ children }: { children: ReactNode }) {
  const { i18n } = useTranslation();
  const [settings, setSettings] = useState<Settings>(() => {
    const loaded = loadSettings();
    // Switch before the first render so the tree never shows the boot language.
    if (i18n.language !== loaded.uiLanguage) void i18n.changeLanguage(loaded.uiLanguage);
    return loaded;
  });
  // The newest record, so several updates in one event build on each other.
  const current = useRef(settings);

  const update = useCallback((partial: Partial<Settings>) => {
    const next = mergeSettings(current.current, partial);
    current.current = next;
    writeStored(SETTINGS_KEY, next);
    setSettings(next);
  }, []);

  const resetAll = useCallback(() => {
    clearStored();
    const next = defaultSettings();
    current.current = next;
    setSettings(next);
  }, []);

  useEffect(() => {
    applyTheme(settings.theme);
    if (settings.theme !== "system") return undefined;
    return watchSystemTheme(() => applyTheme("system"));
  }, [settings.theme]);

  useEffect(() => {
    document.documentElement.lang = settings.uiLanguage;
    if (i18n.language !== settings.uiLanguage) void i18n.changeLanguage(settings.uiLanguage);
  }, [i18n, settings.uiLanguage]);

  const value = useMemo(() => ({ settings, update, resetAll }), [settings, update, resetAll]);
  return <SettingsContext.Provider value={value}>{children}</SettingsContext.Provider>;
}

export function useSettings(): SettingsContextValue {
  const value = useContext(SettingsContext);
  if (!value) throw new Error("useSettings must be used within SettingsProvider");
  return value;
}

/** [whether watched videos are hidden, its setter]. */
export function useUnwatchedOnly(): [boolean, (value: boolean) => void] {
  const { settings, update } = useSettings();
  const setUnwatchedOnly = useCallback((value: boolean) => update({ unwatchedOnly: value }), [update]);
  return [settings.unwatchedOnly, setUnwatchedOnly];
}
