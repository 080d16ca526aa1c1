// The settings section with the three notification switches.
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { catalogue } from "../catalogue";
import { useFollows, useLibrarySelector, type Library } from "../library";
import { ensureNotifyPermission } from "../kit/notifications";
import type { NotificationSettings as NotificationSwitches } from "../kit/settings";
import { useSettings } from "../kit/SettingsProvider";
import { SettingsSection, SwitchRow } from "../kit/ui";

const hasFavorites = (library: Library) => library.favoriteChannels.length > 0;

export function NotificationSettings() {
  const { t } = useTranslation();
  const { settings, update } = useSettings();
  const switches = settings.notifications;
  const followCount = useFollows().length;
  const anyFavorite = useLibrarySelector(hasFavorites);
  // Lives as long as the section is shown.
  const [denied, setDenied] = useState(false);
  // The switches as they are when a permission answer comes back.
  const latest = useRef(switches);
  useEffect(() => {
    latest.current = switches;
  }, [switches]);

  const change = async (key: keyof NotificationSwitches, on: boolean) => {
    if (on && !(await ensureNotifyPermission())) {
      setDenied(true);
      return;
    }
    setDenied(false);
    update({ notifications: { ...latest.current, [key]: on } });
  };

  let footnote = "settings.notifyHint";
  if (denied) footnote = "settings.notifyDenied";
  // The notifiers never run on the demo catalogue.
  else if (catalogue.isDemo) footnote = "settings.notifyDemo";
  else if (!anyFavorite) footnote = "settings.notifyNoFavorites";

  return (
    <SettingsSection title={t("settings.notifications")}>
      <SwitchRow label={t("settings.notifyNewVideos")} checked={switches.newVideos} onChange={(on) => void change("newVideos", on)} />
      <SwitchRow label={t("settings.notifyLive")} checked={switches.live} onChange={(on) => void change("live", on)} />
      <SwitchRow
        label={t("settings.notifyTags")}
        hint={followCount === 0 ? t("settings.notifyTagsEmpty") : t("settings.notifyTagsCount", { count: followCount })}
        checked={switches.tags}
        onChange={(on) => void change("tags", on)}
      />
      <p className="px-4 py-3 text-xs text-fg-2">{t(footnote)}</p>
    </SettingsSection>
  );
}
