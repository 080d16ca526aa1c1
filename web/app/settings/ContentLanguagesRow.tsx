import clsx from "clsx";
import { Check } from "lucide-react";
import { useTranslation } from "react-i18next";
import { CONTENT_LANGUAGES } from "../../kit/constants";
import { toggleContentLanguage } from "../../kit/contentLanguages";
import { useSettingsActions, useSettingsSelector } from "../../kit/SettingsProvider";
import { SettingsRow } from "../../kit/ui";

/** One checkbox button per video language; the last chosen one cannot be unchecked. */
export function ContentLanguagesRow() {
  const { t } = useTranslation();
  const chosen = useSettingsSelector((settings) => settings.contentLanguages);
  const { update } = useSettingsActions();
  return (
    <SettingsRow label={t("settings.contentLanguages")} hint={t("settings.contentLanguagesHint")}>
      {CONTENT_LANGUAGES.map((language) => {
        const checked = chosen.includes(language);
        return (
          <button
            key={language}
            type="button"
            role="checkbox"
            aria-checked={checked}
            disabled={checked && chosen.length === 1}
            onClick={() => {
              const next = toggleContentLanguage(chosen, language);
              if (next) update({ contentLanguages: next });
            }}
            className={clsx(
              "inline-flex h-8 items-center gap-1.5 rounded-lg px-3 text-[13px] font-medium transition-colors disabled:cursor-default",
              checked ? "bg-accent-soft text-accent" : "bg-surface-2 text-fg-2 hover:text-fg",
            )}
          >
            {checked && <Check size={14} aria-hidden />}
            {t(`languages.${language}`)}
          </button>
        );
      })}
    </SettingsRow>
  );
}
