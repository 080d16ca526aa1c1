import { useTranslation } from "react-i18next";
import { useUnwatchedOnly } from "../../kit/SettingsProvider";
import { ToggleChip } from "../../kit/ui";

/** The one unwatched-only switch: a setting, so every page shows the same state. */
export function UnwatchedToggle() {
  const { t } = useTranslation();
  const [unwatchedOnly, setUnwatchedOnly] = useUnwatchedOnly();
  return (
    <ToggleChip
      checked={unwatchedOnly}
      onChange={setUnwatchedOnly}
      label={t("filters.unwatched")}
      title={t("filters.unwatchedHint")}
    />
  );
}
