// Renders a tree under a fresh i18next instance over the real tables
// (interface language "uk").
import type { ReactNode } from "react";
import type { Resource } from "i18next";
import { I18nextProvider } from "react-i18next";
import { RESOURCES } from "../i18n";
import { createI18n } from "../kit/createI18n";

export function withI18n(resources: Resource = RESOURCES) {
  const i18n = createI18n(resources);
  const wrapper = ({ children }: { children: ReactNode }) => <I18nextProvider i18n={i18n}>{children}</I18nextProvider>;
  return { i18n, wrapper };
}
