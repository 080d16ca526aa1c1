import { useTranslation } from "react-i18next";
import { Button, SettingsRow } from "../../kit/ui";
import { checkForUpdate, requestInstall, useUpdateState, type UpdateStatus } from "./updateState";

const HINTS: Partial<Record<UpdateStatus, string>> = {
  current: "settings.updateCurrent",
  error: "settings.updateError",
  failed: "settings.updateFailed",
};

/** The settings page's update row: check, or install what a check found. */
export function UpdateSettingsRow() {
  const { t } = useTranslation();
  const { status, version } = useUpdateState();
  const offered = status === "available" || status === "installing";
  const hintKey = HINTS[status];
  const hint = offered ? t("settings.updateAvailable", { version: version ?? "" }) : hintKey && t(hintKey);

  return (
    <SettingsRow label={t("settings.updates")} hint={hint}>
      {offered ? (
        <Button variant="primary" disabled={status === "installing"} onClick={() => void requestInstall()}>
          {t(status === "installing" ? "settings.updateInstalling" : "settings.updateInstall")}
        </Button>
      ) : (
        <Button disabled={status === "checking"} onClick={() => void checkForUpdate()}>
          {t(status === "checking" ? "settings.updateChecking" : "settings.updateCheck")}
        </Button>
      )}
    </SettingsRow>
  );
}
