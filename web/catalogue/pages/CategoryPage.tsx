import { FolderOpen } from "lucide-react";
import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { useParams } from "react-router";
import { useSettingsSelector } from "../../kit/SettingsProvider";
import { EmptyState, PageHeader } from "../../kit/ui";
import { useCategories } from "../dataHooks";
import { EMPTY_FILTERS, type FilterControl } from "../filters/filterState";
import { FilterBar } from "../filters/FilterBar";
import { InlineSearchBox } from "../filters/InlineSearchBox";
import { SHOW_UPCOMING_KEYS, useShowUpcoming } from "../filters/showUpcoming";
import { UpcomingToggle } from "../filters/UpcomingToggle";
import { useFilterQuery } from "../filters/useFilterQuery";
import { useSearchAsYouType } from "../filters/useSearchAsYouType";
import { VideoFeed } from "../videos/VideoFeed";
import { NotFoundPage } from "./NotFoundPage";
import { ScopedEmpty } from "./ScopedEmpty";

const CONTROLS: readonly FilterControl[] = ["period", "language", "channel", "duration"];

export function CategoryPage() {
  const { t } = useTranslation();
  const slug = useParams().slug ?? "";
  const categories = useCategories();
  const unwatchedOnly = useSettingsSelector((settings) => settings.unwatchedOnly);
  const [filters, setFilters] = useState(EMPTY_FILTERS);
  const [showUpcoming, setShowUpcoming] = useShowUpcoming(SHOW_UPCOMING_KEYS.feed);
  const search = useSearchAsYouType();
  const filterPart = useFilterQuery(filters);
  const query = useMemo(
    () => ({ ...filterPart, ...(showUpcoming ? {} : { excludeUpcoming: true }), categorySlug: slug, ...search.query }),
    [filterPart, showUpcoming, slug, search.query],
  );

  const category = categories.data?.find((entry) => entry.slug === slug);
  if (categories.isSuccess && !category) return <NotFoundPage />;

  return (
    <>
      <PageHeader
        // A no-break space keeps the header's height while the list loads.
        title={category?.title ?? "\u00a0"}
        aside={<InlineSearchBox value={search.text} onChange={search.setText} placeholder={t("search.inCategory")} />}
      >
        <FilterBar value={filters} onChange={setFilters} show={CONTROLS} noUnwatched />
        <UpcomingToggle showUpcoming={showUpcoming} onShowUpcoming={setShowUpcoming} />
      </PageHeader>
      <VideoFeed
        query={query}
        enabled={slug !== ""}
        hideWatched={unwatchedOnly}
        upcomingFirst={showUpcoming}
        empty={
          search.active ? <ScopedEmpty /> : <EmptyState icon={FolderOpen} title={t("categories.empty")} hint={t("categories.emptyHint")} />
        }
      />
    </>
  );
}
