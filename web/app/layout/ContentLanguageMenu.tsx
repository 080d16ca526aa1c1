import { ChevronDown, Languages } from "lucide-react";
import { useTranslation } from "react-i18next";
import { CONTENT_LANGUAGES, type ContentLanguage } from "../../kit/constants";
import { toggleContentLanguage } from "../../kit/contentLanguages";
import { useSettingsActions, useSettingsSelector } from "../../kit/SettingsProvider";
import { Menu, MenuCheckItem, MenuContent, MenuLabel, MenuTrigger } from "../../kit/ui";

/** The top bar's choice of video languages; the interface language is not touched here. */
export function ContentLanguageMenu() {
  const { t } = useTranslation();
  const chosen = useSettingsSelector((settings) => settings.contentLanguages);
  const { update } = useSettingsActions();
  const label = t("languages.contentLabel");

  const toggle = (language: ContentLanguage) => {
    const next = toggleContentLanguage(chosen, language);
    if (next) update({ contentLanguages: next });
  };

  return (
    <Menu>
      <MenuTrigger
        aria-label={label}
        title={label}
        className="inline-flex h-8 shrink-0 items-center gap-1.5 rounded-lg px-2.5 text-[13px] font-medium text-fg-2 transition-colors hover:bg-surface-2 hover:text-fg data-[state=open]:bg-surface-2 data-[state=open]:text-fg"
      >
        <Languages size={16} aria-hidden />
        <span className="max-[640px]:hidden">{chosen.map((language) => t(`languages.short.${language}`)).join(" · ")}</span>
        <ChevronDown size={14} aria-hidden />
      </MenuTrigger>
      <MenuContent align="end">
        <MenuLabel>{label}</MenuLabel>
        {CONTENT_LANGUAGES.map((language) => {
          const checked = chosen.includes(language);
          return (
            <MenuCheckItem
              key={language}
              checked={checked}
              disabled={checked && chosen.length === 1}
              onCheckedChange={() => toggle(language)}
              // Several languages are usually changed in a row.
              onSelect={(event) => event.preventDefault()}
            >
              {t(`languages.${language}`)}
            </MenuCheckItem>
          );
        })}
      </MenuContent>
    </Menu>
  );
}
