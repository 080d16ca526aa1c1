import { Search, SearchX } from "lucide-react";
import { useId, useMemo, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { Link, useSearchParams } from "react-router";
import { useSettingsSelector } from "../../kit/SettingsProvider";
import { EmptyState, PageHeader } from "../../kit/ui";
import { CHANNEL_GRID_CLASS, ChannelTile } from "../channels/ChannelTile";
import { useCategories, useCollections, useTags, useVisibleChannels } from "../dataHooks";
import { EMPTY_FILTERS, type FilterControl } from "../filters/filterState";
import { FilterBar } from "../filters/FilterBar";
import { useFilterQuery } from "../filters/useFilterQuery";
import { categoryPath, collectionPath, personPath, topicPath } from "../paths";
import type { VideoSort } from "../records";
import { VideoFeed } from "../videos/VideoFeed";
import { SEARCH_LIST_CAP, titleMatches } from "./searchMatches";
import { SearchSortMenu } from "./SearchSortMenu";

const CONTROLS: readonly FilterControl[] = ["period", "language", "category", "channel", "duration"];

export function SearchPage() {
  const { t } = useTranslation();
  const [params] = useSearchParams();
  const q = (params.get("q") ?? "").trim();
  if (q === "") {
    return (
      <>
        <PageHeader title={t("search.title")} />
        <EmptyState icon={Search} title={t("search.prompt")} hint={t("search.promptHint")} />
      </>
    );
  }
  return <SearchResults q={q} />;
}

interface Pill {
  key: string;
  to: string;
  title: string;
}

// Kept mounted while the query changes, so the sort and the filters stay.
function SearchResults({ q }: { q: string }) {
  const { t } = useTranslation();
  const uiLanguage = useSettingsSelector((settings) => settings.uiLanguage);
  const unwatchedOnly = useSettingsSelector((settings) => settings.unwatchedOnly);
  const [sort, setSort] = useState<VideoSort>("relevance");
  const [filters, setFilters] = useState(EMPTY_FILTERS);
  const filterPart = useFilterQuery(filters);
  const query = useMemo(() => ({ ...filterPart, search: q, sort }), [filterPart, q, sort]);

  const channels = titleMatches(useVisibleChannels().data, q, uiLanguage, SEARCH_LIST_CAP);
  const categories = titleMatches(useCategories().data, q, uiLanguage);
  const people = titleMatches(useTags("person").data, q, uiLanguage, SEARCH_LIST_CAP);
  const topics = titleMatches(useTags("topic").data, q, uiLanguage, SEARCH_LIST_CAP);
  const collections = titleMatches(useCollections(false).data, q, uiLanguage);
  const pills = (items: { slug: string; title: string }[], path: (slug: string) => string): Pill[] =>
    items.map((item) => ({ key: item.slug, to: path(item.slug), title: item.title }));
  const sections = [
    { key: "categories", title: t("search.categories"), pills: pills(categories, categoryPath) },
    { key: "people", title: t("nav.people"), pills: pills(people, personPath) },
    { key: "topics", title: t("search.topics"), pills: pills(topics, topicPath) },
    { key: "collections", title: t("search.collections"), pills: pills(collections, collectionPath) },
  ].filter((section) => section.pills.length > 0);
  const anySection = sections.length > 0 || channels.length > 0;

  return (
    <>
      <PageHeader title={t("search.resultsFor", { q })} aside={<SearchSortMenu value={sort} onChange={setSort} />}>
        <FilterBar value={filters} onChange={setFilters} show={CONTROLS} />
      </PageHeader>
      <div className="flex flex-col gap-7">
        {sections.map((section) => (
          <ResultSection key={section.key} title={section.title}>
            <div className="flex flex-wrap gap-2">
              {section.pills.map((pill) => (
                <Link
                  key={pill.key}
                  to={pill.to}
                  draggable={false}
                  className="inline-flex h-8 items-center rounded-full border border-line px-3.5 text-[13px] font-medium text-fg-2 transition-colors hover:bg-surface-2 hover:text-fg"
                >
                  {pill.title}
                </Link>
              ))}
            </div>
          </ResultSection>
        ))}
        {channels.length > 0 && (
          <ResultSection title={t("search.channels")}>
            <div className={CHANNEL_GRID_CLASS}>
              {channels.map((channel) => (
                <ChannelTile key={channel.id} channel={channel} />
              ))}
            </div>
          </ResultSection>
        )}
        <ResultSection title={t("search.videos")} showHeading={anySection}>
          <VideoFeed
            query={query}
            hideWatched={unwatchedOnly}
            empty={<EmptyState icon={SearchX} title={t("search.empty")} hint={t("search.emptyHint")} />}
          />
        </ResultSection>
      </div>
    </>
  );
}

function ResultSection({ title, showHeading = true, children }: { title: string; showHeading?: boolean; children: ReactNode }) {
  const headingId = useId();
  return (
    <section {...(showHeading ? { "aria-labelledby": headingId } : { "aria-label": title })}>
      {showHeading && (
        <h2 id={headingId} className="mb-3 text-[17px] font-semibold text-fg">
          {title}
        </h2>
      )}
      {children}
    </section>
  );
}
