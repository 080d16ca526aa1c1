import { useEffect, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "../../kit/ui";
import { checkForUpdate, requestInstall, useUpdateState } from "./updateState";

/** Checks once when mounted; shows a card only while an update is available, installing or failed. */
export function SidebarUpdateCard() {
  const { t } = useTranslation();
  const { status, version } = useUpdateState();

  useEffect(() => {
    void checkForUpdate();
  }, []);

  if (status === "failed") {
    return (
      <UpdateCard text={t("settings.updateFailed")}>
        <Button size="sm" className="w-full" onClick={() => void checkForUpdate()}>
          {t("settings.updateRetry")}
        </Button>
      </UpdateCard>
    );
  }
  if (status !== "available" && status !== "installing") return null;
  const installing = status === "installing";
  return (
    <UpdateCard text={t("settings.updateAvailable", { version: version ?? "" })}>
      <Button variant="primary" size="sm" className="w-full" disabled={installing} onClick={() => void requestInstall()}>
        {t(installing ? "settings.updateInstalling" : "settings.updateInstall")}
      </Button>
    </UpdateCard>
  );
}

function UpdateCard({ text, children }: { text: string; children: ReactNode }) {
  return (
    <div className="mx-2.5 mb-2.5 shrink-0 rounded-xl border border-line bg-surface p-2.5">
      <p className="mb-2 text-[12.5px] font-medium text-fg">{text}</p>
      {children}
    </div>
  );
}
