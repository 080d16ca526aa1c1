// The page's translations, set up while the script loads: Ukrainian until
// SettingsProvider has read the interface language.
import { RESOURCES } from "../i18n";
import { createI18n } from "./createI18n";

export const i18n = createI18n(RESOURCES);
