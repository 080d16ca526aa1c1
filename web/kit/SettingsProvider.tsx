import { useCallback, useEffect, useMemo, useState, useSyncExternalStore, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { defaultSettings, loadSettings, mergeSettings, SETTINGS_KEY, type Settings } from "./settings";
import { clearStored, writeStored } from "./storage";
import { createStore, useStoreSelector, type Store } from "./store";
import { createStoreContext } from "./storeContext";
import { applyTheme, watchSystemTheme } from "./theme";

export interface SettingsContextValue {
  settings: Settings;
  /** Lays the fields over the settings one level deep and stores the whole record. */
  update(partial: Partial<Settings>): void;
  /** Clears all local data and returns to the defaults, storing nothing. */
  resetAll(): void;
}

interface SettingsStore {
  /** Always the newest record, so several updates in one event build on each other. */
  record: Store<Settings>;
  update(partial: Partial<Settings>): void;
  resetAll(): void;
}

const [SettingsStoreProvider, useSettingsStore] = createStoreContext<SettingsStore>("useSettings", "SettingsProvider");

export function SettingsProvider({ children }: { children: ReactNode }) {
  const { i18n } = useTranslation();
  const [store] = useState<SettingsStore>(() => {
    const loaded = loadSettings();
    // Switch before the first render so the tree never shows the boot language.
    if (i18n.language !== loaded.uiLanguage) void i18n.changeLanguage(loaded.uiLanguage);
    const record = createStore(loaded);
    return {
      record,
      update(partial) {
        const next = mergeSettings(record.get(), partial);
        writeStored(SETTINGS_KEY, next);
        record.set(next);
      },
      resetAll() {
        clearStored();
        record.set(defaultSettings());
      },
    };
  });
  const { theme, uiLanguage } = useSyncExternalStore(store.record.subscribe, store.record.get, store.record.get);

  useEffect(() => {
    applyTheme(theme);
    if (theme !== "system") return undefined;
    return watchSystemTheme(() => applyTheme("system"));
  }, [theme]);

  useEffect(() => {
    document.documentElement.lang = uiLanguage;
    if (i18n.language !== uiLanguage) void i18n.changeLanguage(uiLanguage);
  }, [i18n, uiLanguage]);

  return <SettingsStoreProvider value={store}>{children}</SettingsStoreProvider>;
}

/** The settings and their operations; the caller re-renders at every change. */
export function useSettings(): SettingsContextValue {
  const { record, update, resetAll } = useSettingsStore();
  const settings = useSyncExternalStore(record.subscribe, record.get, record.get);
  return useMemo(() => ({ settings, update, resetAll }), [settings, update, resetAll]);
}

/** The settings' operations alone: the caller never re-renders for a change. */
export function useSettingsActions(): Pick<SettingsContextValue, "update" | "resetAll"> {
  const { update, resetAll } = useSettingsStore();
  return useMemo(() => ({ update, resetAll }), [update, resetAll]);
}

/**
 * One part of the settings: the caller re-renders only when that part
 * changes (by identity, or by `isEqual`).
 */
export function useSettingsSelector<T>(select: (settings: Settings) => T, isEqual?: (a: T, b: T) => boolean): T {
  return useStoreSelector(useSettingsStore().record, select, isEqual);
}

const selectUnwatchedOnly = (settings: Settings) => settings.unwatchedOnly;

/** [whether watched videos are hidden, its setter]. */
export function useUnwatchedOnly(): [boolean, (value: boolean) => void] {
  const { update } = useSettingsStore();
  const unwatchedOnly = useSettingsSelector(selectUnwatchedOnly);
  const setUnwatchedOnly = useCallback((value: boolean) => update({ unwatchedOnly: value }), [update]);
  return [unwatchedOnly, setUnwatchedOnly];
}
