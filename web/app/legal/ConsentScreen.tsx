import clsx from "clsx";
import { useTranslation } from "react-i18next";
import { dragRegion } from "../../platform/dragRegion";
import { APP_IDENTITY } from "../../kit/constants";
import { isMacDesktop } from "../../kit/platform";
import { LANGUAGE_NAMES, UI_LANGUAGES } from "../../kit/settings";
import { useSettingsActions, useSettingsSelector } from "../../kit/SettingsProvider";
import { Button } from "../../kit/ui";
import { LegalDocument } from "./LegalDocument";

/** The full-window screen that asks a new user to agree to the legal text. */
export function ConsentScreen({ onAccept }: { onAccept: () => void }) {
  const { t } = useTranslation();
  const uiLanguage = useSettingsSelector((settings) => settings.uiLanguage);
  const { update } = useSettingsActions();
  return (
    <div className="flex h-full flex-col bg-bg">
      {/* Room for the window buttons on a Mac. */}
      <div {...dragRegion} className={clsx("shrink-0", isMacDesktop ? "h-11" : "h-3")} />
      <div className="min-h-0 flex-1 overflow-y-auto">
        <div className="mx-auto max-w-2xl px-8 pt-6 pb-10 max-[640px]:px-4">
          <div className="mb-8 flex flex-wrap items-center justify-between gap-4">
            <div className="flex min-w-0 items-center gap-3">
              <img src="/logo.png" alt="" crossOrigin="anonymous" width={32} height={32} draggable={false} className="size-8 shrink-0 rounded-lg" />
              <div className="min-w-0">
                <div className="truncate text-[15px] leading-tight font-semibold text-fg">{APP_IDENTITY.name}</div>
                <div className="truncate text-[12px] leading-tight text-fg-3">{t("app.tagline")}</div>
              </div>
            </div>
            <div role="group" aria-label={t("settings.uiLanguage")} className="inline-flex rounded-lg bg-surface-2 p-0.5">
              {UI_LANGUAGES.map((language) => {
                const current = uiLanguage === language;
                return (
                  <button
                    key={language}
                    type="button"
                    aria-pressed={current}
                    lang={language}
                    onClick={() => update({ uiLanguage: language })}
                    className={clsx(
                      "h-7 rounded-md px-3 text-[13px] font-medium transition-colors duration-150",
                      current ? "bg-surface text-fg shadow-sm" : "text-fg-2 hover:text-fg",
                    )}
                  >
                    {LANGUAGE_NAMES[language]}
                  </button>
                );
              })}
            </div>
          </div>
          <h1 className="text-[26px] leading-tight font-bold tracking-tight text-fg">{t("legal.consentTitle")}</h1>
          <p className="mt-2 mb-8 text-[14px] text-fg-2">{t("legal.consentIntro")}</p>
          <LegalDocument />
        </div>
      </div>
      <div className="shrink-0 border-t border-line bg-bg">
        <div className="mx-auto flex max-w-2xl justify-end px-8 py-4 max-[640px]:px-4">
          <Button variant="primary" size="lg" onClick={onAccept}>
            {t("legal.accept")}
          </Button>
        </div>
      </div>
    </div>
  );
}
