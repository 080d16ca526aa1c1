import { CloudOff, type LucideIcon } from "lucide-react";
import { useTranslation } from "react-i18next";
import { Button } from "./Button";
import { EmptyState } from "./EmptyState";

/** The load error in the page's own words (never the failure's), with a retry; a list may show its own icon. */
export function LoadError({ onRetry, icon = CloudOff }: { onRetry: () => void; icon?: LucideIcon }) {
  const { t } = useTranslation();
  return (
    <EmptyState
      icon={icon}
      title={t("common.loadError")}
      hint={t("common.loadErrorHint")}
      action={<Button onClick={onRetry}>{t("common.retry")}</Button>}
    />
  );
}
