import { Sparkles, X } from "lucide-react";
import { useId, useRef } from "react";
import { useTranslation } from "react-i18next";
import { Button, Dialog, IconButton } from "../../kit/ui";
import { parseReleaseNotes } from "./parseReleaseNotes";
import { closeUpdateDialog, installUpdate, useUpdateState } from "./updateState";

/** The what's-new dialog, while the user reviews an available update. */
export function UpdateDialogHost() {
  const { status, reviewing, version, notes } = useUpdateState();
  if (!reviewing || status !== "available") return null;
  return <UpdateDialog version={version ?? ""} notes={notes} />;
}

export interface UpdateDialogProps {
  version: string;
  notes: string | null;
}

export function UpdateDialog({ version, notes }: UpdateDialogProps) {
  const { t, i18n } = useTranslation();
  const titleId = useId();
  const install = useRef<HTMLButtonElement>(null);

  return (
    <Dialog labelledBy={titleId} onClose={closeUpdateDialog} initialFocus={install} className="flex flex-col">
      <div className="flex items-start gap-3 p-5 pb-3">
        <div className="flex size-10 shrink-0 items-center justify-center rounded-xl bg-accent-soft text-accent">
          <Sparkles size={20} aria-hidden />
        </div>
        <div className="min-w-0 flex-1">
          <h2 id={titleId} className="text-[17px] font-semibold text-fg">
            {t("update.whatsNew")}
          </h2>
          <p className="text-[13px] text-fg-2">{t("update.version", { version })}</p>
        </div>
        <IconButton label={t("update.later")} onClick={closeUpdateDialog}>
          <X size={18} aria-hidden />
        </IconButton>
      </div>
      <div className="min-h-0 overflow-y-auto px-5">
        <ul className="flex flex-col gap-2">
          {parseReleaseNotes(notes, i18n.language).map((line, index) => (
            <li key={index} className="flex gap-2.5 text-[14px] text-fg">
              <span aria-hidden className="mt-2 size-1.5 shrink-0 rounded-full bg-accent" />
              <span>{line}</span>
            </li>
          ))}
        </ul>
        <p className="mt-4 text-[12.5px] text-fg-3">{t("update.restartHint")}</p>
      </div>
      <div className="flex justify-end gap-2 p-5 pt-4">
        <Button variant="ghost" onClick={closeUpdateDialog}>
          {t("update.later")}
        </Button>
        <Button ref={install} variant="primary" onClick={() => void installUpdate()}>
          {t("update.install")}
        </Button>
      </div>
    </Dialog>
  );
}
