import clsx from "clsx";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useLibraryActions } from "../../library";
import { useSettingsActions } from "../../kit/SettingsProvider";
import { Button, SettingsRow } from "../../kit/ui";

/** Clears all local data on a second click; losing focus in between disarms it. */
export function ClearDataRow() {
  const { t } = useTranslation();
  const { resetAll } = useSettingsActions();
  const { reset } = useLibraryActions();
  const [armed, setArmed] = useState(false);
  const [cleared, setCleared] = useState(false);

  const onClick = () => {
    if (!armed) {
      setArmed(true);
      setCleared(false);
      return;
    }
    resetAll();
    reset();
    setArmed(false);
    setCleared(true);
  };

  return (
    <SettingsRow label={t("settings.clearData")} hint={t(cleared ? "settings.cleared" : "settings.clearDataHint")}>
      <Button onClick={onClick} onBlur={() => setArmed(false)} // Marked important: the button's own colours would otherwise compete.
        className={clsx(armed && "bg-red-600! text-white! hover:brightness-110")}>
        {t(armed ? "settings.clearConfirm" : "settings.clearData")}
      </Button>
    </SettingsRow>
  );
}
