import { Search } from "lucide-react";
import { useTranslation } from "react-i18next";
import { EmptyState } from "../../kit/ui";

/** What a page's own search shows when it finds nothing. */
export function ScopedEmpty() {
  const { t } = useTranslation();
  return <EmptyState icon={Search} title={t("search.scopedEmpty")} hint={t("search.scopedEmptyHint")} />;
}
