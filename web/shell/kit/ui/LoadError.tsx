import { CloudOff } from "lucide-react";
import { useTranslation } from "react-i18next";
import { Button } from "./Button";
import { EmptyState } from "./EmptyState";

/** The load error in the page's own words (never the failure's), with a retry. */
export function LoadError({ onRetry }: { onRetry: () => void }) {
  const { t } = useTranslation();
  return (
    <EmptyState
      icon={CloudOff}
      title={t("common.loadError")}
      hint={t("common.loadErrorHint")}
      action={<Button onClick={onRetry}>{t("common.retry")}</Button>}
    />
  );
}
