import { useTranslation } from "react-i18next";
import { Link } from "react-router";
import { openFeedback, useCategories } from "../../catalogue";
import { useLibrary } from "../../library";
import { NotificationSettings, UpdateSettingsRow, useAppVersion } from "../../notify";
import { canFloat } from "../../player";
import { APP_IDENTITY } from "../../kit/constants";
import { isDesktop } from "../../kit/platform";
import { LANGUAGE_NAMES, UI_LANGUAGES, isUiLanguage, type ThemeMode } from "../../kit/settings";
import { useSettings } from "../../kit/SettingsProvider";
import { Button, buttonClass, PageHeader, SegmentedControl, SelectChip, SettingsRow, SettingsSection, SwitchRow } from "../../kit/ui";
import { BackupRow } from "./BackupRow";
import { ClearDataRow } from "./ClearDataRow";
import { ContentLanguagesRow } from "./ContentLanguagesRow";
import { HiddenChannelsSection } from "./HiddenChannelsSection";

const THEMES: ReadonlyArray<[ThemeMode, string]> = [
  ["system", "settings.themeSystem"],
  ["light", "settings.themeLight"],
  ["dark", "settings.themeDark"],
];

/** Every setting, the personal data and the app's facts; each change is stored at once. */
export function SettingsPage() {
  const { t } = useTranslation();
  const { settings, update } = useSettings();
  const { state, clearHistory } = useLibrary();
  const { data: categories } = useCategories();
  const version = useAppVersion();
  const hasShorts = categories?.some((category) => category.slug === "shorts") ?? false;
  const themeLabel = t("settings.theme");
  const languageLabel = t("settings.uiLanguage");

  return (
    <div className="mx-auto flex max-w-2xl flex-col gap-8">
      <PageHeader title={t("nav.settings")} />

      <SettingsSection title={t("settings.appearance")}>
        <SettingsRow label={themeLabel}>
          <SegmentedControl
            label={themeLabel}
            value={settings.theme}
            options={THEMES.map(([value, key]) => ({ value, label: t(key) }))}
            onChange={(theme) => update({ theme })}
          />
        </SettingsRow>
      </SettingsSection>

      <SettingsSection title={t("settings.language")}>
        <SettingsRow label={languageLabel}>
          <SelectChip
            plain
            label={languageLabel}
            value={settings.uiLanguage}
            onChange={(event) => {
              if (isUiLanguage(event.target.value)) update({ uiLanguage: event.target.value });
            }}
          >
            {UI_LANGUAGES.map((language) => (
              <option key={language} value={language}>
                {LANGUAGE_NAMES[language]}
              </option>
            ))}
          </SelectChip>
        </SettingsRow>
        <ContentLanguagesRow />
      </SettingsSection>

      <SettingsSection title={t("settings.home")}>
        {hasShorts && (
          <SwitchRow
            label={t("settings.showShorts")}
            checked={settings.home.showShorts}
            onChange={(showShorts) => update({ home: { ...settings.home, showShorts } })}
          />
        )}
        <SwitchRow
          label={t("settings.showRandomFind")}
          checked={settings.home.showRandomFind}
          onChange={(showRandomFind) => update({ home: { ...settings.home, showRandomFind } })}
        />
      </SettingsSection>

      {canFloat && (
        <SettingsSection title={t("settings.player")}>
          <SwitchRow
            label={t("settings.autoFloat")}
            hint={t("settings.autoFloatHint")}
            checked={settings.autoFloat}
            onChange={(autoFloat) => update({ autoFloat })}
          />
        </SettingsSection>
      )}

      <NotificationSettings />

      <HiddenChannelsSection />

      <SettingsSection title={t("settings.data")}>
        <BackupRow />
        <SettingsRow label={t("settings.history")} hint={t("settings.historyHint")}>
          <Button disabled={state.history.length === 0 && state.progress.length === 0} onClick={clearHistory}>
            {t("library.clearHistory")}
          </Button>
        </SettingsRow>
        <ClearDataRow />
      </SettingsSection>

      <div className="flex flex-col gap-3">
        <SettingsSection title={t("settings.about")}>
          <SettingsRow
            label={APP_IDENTITY.name}
            hint={version !== null && <span className="selectable tabular-nums">{`${t("settings.version")} ${version}`}</span>}
          />
          {isDesktop && <UpdateSettingsRow />}
          <SettingsRow label={t("request.feedback")} hint={t("request.feedbackHint")}>
            <Button onClick={() => openFeedback({ kind: "add" })}>{t("request.feedbackOpen")}</Button>
          </SettingsRow>
          <SettingsRow label={t("settings.legal")} hint={t("settings.legalHint")}>
            <Link to="/legal" className={buttonClass()}>
              {t("settings.legalOpen")}
            </Link>
          </SettingsRow>
        </SettingsSection>
        <p className="px-1 text-[12px] text-fg-3">{t("settings.youtubeNotice")}</p>
      </div>
    </div>
  );
}
