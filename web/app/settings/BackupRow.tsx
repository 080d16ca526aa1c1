import { useRef, useState, type ChangeEvent } from "react";
import { useTranslation } from "react-i18next";
import { countEntries, parseBackup, serializeBackup, useLibrary } from "../../library";
import { Button, SettingsRow } from "../../kit/ui";
import { backupFileName, readBackupText } from "./backupFile";
import { saveTextFile } from "./saveTextFile";

type Message = { key: "settings.backupSaved" | "settings.backupSaveFailed" | "settings.backupInvalid" } | { key: "settings.backupImported"; count: number };

/** Saves the library to a file and adds a saved file back; the last result shows as the hint. */
export function BackupRow() {
  const { t } = useTranslation();
  const { state, importLibrary } = useLibrary();
  const [message, setMessage] = useState<Message | null>(null);
  const input = useRef<HTMLInputElement>(null);

  const exportLibrary = async () => {
    const now = Date.now();
    try {
      if (await saveTextFile(t("settings.backup"), backupFileName(now), serializeBackup(state, now))) {
        setMessage({ key: "settings.backupSaved" });
      }
    } catch {
      setMessage({ key: "settings.backupSaveFailed" });
    }
  };

  const onFileChosen = async (event: ChangeEvent<HTMLInputElement>) => {
    const file = event.target.files?.[0];
    // Cleared at once, so choosing the same file again reports again.
    event.target.value = "";
    if (!file) return;
    const library = parseBackup(await readBackupText(file));
    // A library too large to keep is no file this program wrote.
    const count = library === null ? null : importLibrary(library);
    if (count === null) setMessage({ key: "settings.backupInvalid" });
    else setMessage({ key: "settings.backupImported", count });
  };

  const hint = message === null ? t("settings.backupHint") : message.key === "settings.backupImported" ? t(message.key, { count: message.count }) : t(message.key);
  return (
    <SettingsRow label={t("settings.backup")} hint={<span role="status">{hint}</span>}>
      <Button disabled={countEntries(state) === 0} onClick={() => void exportLibrary()}>
        {t("settings.backupExport")}
      </Button>
      <Button onClick={() => input.current?.click()}>{t("settings.backupImport")}</Button>
      <input ref={input} type="file" accept="application/json,.json" hidden onChange={(event) => void onFileChosen(event)} />
    </SettingsRow>
  );
}
