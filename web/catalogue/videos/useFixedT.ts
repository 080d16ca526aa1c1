import type { i18n as I18n, TFunction } from "i18next";
import { useContext } from "react";
import { getI18n, I18nContext } from "react-i18next";
import { useSettingsSelector } from "../../kit/SettingsProvider";
import type { Settings } from "../../kit/settings";

const selectUiLanguage = (settings: Settings) => settings.uiLanguage;
const fixed = new WeakMap<I18n, Map<string, TFunction>>();

/**
 * The texts in the interface language, for components that a list mounts by
 * the thousand: one function per language, shared, where `useTranslation`
 * builds a copy of the whole instance for every component it mounts.
 */
export function useFixedT(): TFunction {
  const instance = useContext(I18nContext)?.i18n ?? getI18n();
  const language = useSettingsSelector(selectUiLanguage);
  let byLanguage = fixed.get(instance);
  if (!byLanguage) fixed.set(instance, (byLanguage = new Map()));
  let t = byLanguage.get(language);
  if (!t) byLanguage.set(language, (t = instance.getFixedT(language)));
  return t;
}
