import i18next, { type i18n as I18n, type Resource } from "i18next";
import { initReactI18next } from "react-i18next";

/**
 * An i18next instance over the given tables, bound to react-i18next: Ukrainian
 * until the settings are read, Ukrainian for any missing text, values inserted
 * unescaped (React escapes what it renders). Ready when this returns.
 */
export function createI18n(resources: Resource): I18n {
  const instance = i18next.createInstance();
  void instance.use(initReactI18next).init({
    resources,
    lng: "uk",
    fallbackLng: "uk",
    interpolation: { escapeValue: false },
    initAsync: false,
  });
  return instance;
}
