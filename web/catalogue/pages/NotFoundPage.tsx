import { Compass } from "lucide-react";
import { useTranslation } from "react-i18next";
import { Link } from "react-router";
import { buttonClass, EmptyState } from "../../kit/ui";

/** Any address inside the layout that no page claims, and items that do not exist. */
export function NotFoundPage() {
  const { t } = useTranslation();
  return (
    <EmptyState
      icon={Compass}
      title={t("common.notFound")}
      hint={t("common.notFoundHint")}
      action={
        <Link to="/" className={buttonClass("primary")}>
          {t("common.goHome")}
        </Link>
      }
    />
  );
}
