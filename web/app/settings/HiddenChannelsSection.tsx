import { useTranslation } from "react-i18next";
import { useChannels } from "../../catalogue";
import { useLibrary } from "../../library";
import { Button, SettingsRow, SettingsSection } from "../../kit/ui";

/** The hidden channels, newest first, by title where the catalogue has one. */
export function HiddenChannelsSection() {
  const { t } = useTranslation();
  const { state, toggleHiddenChannel } = useLibrary();
  const { data: channels } = useChannels();
  const titleOf = (id: string) => channels?.find((channel) => channel.id === id)?.title ?? id;
  return (
    <SettingsSection title={t("settings.hiddenChannels")}>
      {state.hiddenChannels.length === 0 ? (
        <SettingsRow label={t("settings.noHiddenChannels")} hint={t("settings.hiddenChannelsHint")} />
      ) : (
        state.hiddenChannels.map(({ id }) => (
          <SettingsRow key={id} label={titleOf(id)}>
            <Button size="sm" onClick={() => toggleHiddenChannel(id)}>
              {t("channels.unhide")}
            </Button>
          </SettingsRow>
        ))
      )}
    </SettingsSection>
  );
}
