import { CalendarClock } from "lucide-react";
import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { useSearchParams } from "react-router";
import { useSettingsSelector } from "../../kit/SettingsProvider";
import { EmptyState, PageHeader, TabList } from "../../kit/ui";
import { EMPTY_FILTERS } from "../filters/filterState";
import { FilterBar } from "../filters/FilterBar";
import { InlineSearchBox } from "../filters/InlineSearchBox";
import { SHOW_UPCOMING_KEYS, useShowUpcoming } from "../filters/showUpcoming";
import { UpcomingToggle } from "../filters/UpcomingToggle";
import { useFilterQuery } from "../filters/useFilterQuery";
import { useSearchAsYouType } from "../filters/useSearchAsYouType";
import { VideoFeed } from "../videos/VideoFeed";
import { ScopedEmpty } from "./ScopedEmpty";

/** The period tabs, in hours; the first is the default. */
export const NEW_VIDEO_PERIODS = [24, 72, 168, 720] as const;
type Period = (typeof NEW_VIDEO_PERIODS)[number];

const PERIOD_LABELS: Readonly<Record<Period, string>> = {
  24: "newVideos.h24",
  72: "newVideos.d3",
  168: "newVideos.d7",
  720: "newVideos.d30",
};

/** The period named by the address, or the default. */
export function periodOf(value: string | null): Period {
  return NEW_VIDEO_PERIODS.find((period) => String(period) === value) ?? NEW_VIDEO_PERIODS[0];
}

export function NewVideosPage() {
  const { t } = useTranslation();
  const [params] = useSearchParams();
  // The address gives the first period only; the tabs do not change it.
  const [period, setPeriod] = useState(() => periodOf(params.get("period")));
  const [showUpcoming, setShowUpcoming] = useShowUpcoming(SHOW_UPCOMING_KEYS.new, params.get("type") === "upcoming");
  const unwatchedOnly = useSettingsSelector((settings) => settings.unwatchedOnly);
  const [filters, setFilters] = useState(EMPTY_FILTERS);
  const search = useSearchAsYouType();
  const filterPart = useFilterQuery(filters);
  const query = useMemo(
    () => ({
      ...filterPart,
      ...(showUpcoming ? {} : { excludeUpcoming: true }),
      withinHours: period,
      sort: "newest" as const,
      ...search.query,
    }),
    [filterPart, showUpcoming, period, search.query],
  );

  const tabs = NEW_VIDEO_PERIODS.map((hours) => ({ key: String(hours), label: t(PERIOD_LABELS[hours]) }));
  return (
    <>
      <PageHeader
        title={t("nav.new")}
        aside={<InlineSearchBox value={search.text} onChange={search.setText} placeholder={t("search.inNew")} />}
        tabs={<TabList tabs={tabs} value={String(period)} onChange={(key) => setPeriod(periodOf(key))} label={t("newVideos.period")} />}
        tabsAside={<UpcomingToggle inline showUpcoming={showUpcoming} onShowUpcoming={setShowUpcoming} />}
      >
        <FilterBar value={filters} onChange={setFilters} noUnwatched noUpcoming />
      </PageHeader>
      <VideoFeed
        query={query}
        hideWatched={unwatchedOnly}
        upcomingFirst={showUpcoming}
        empty={
          search.active ? (
            <ScopedEmpty />
          ) : (
            <EmptyState icon={CalendarClock} title={t("newVideos.empty")} hint={t("newVideos.emptyHint")} />
          )
        }
      />
    </>
  );
}
