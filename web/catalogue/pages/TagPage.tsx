import { Mic, type LucideIcon } from "lucide-react";
import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { useParams, useSearchParams } from "react-router";
import { FollowButton } from "../../library";
import { useSettings } from "../../kit/SettingsProvider";
import { EmptyState, PageHeader, TabList } from "../../kit/ui";
import { useCategories, useQueryLanguages, useTags } from "../dataHooks";
import { EMPTY_FILTERS, type FilterControl } from "../filters/filterState";
import { FilterBar } from "../filters/FilterBar";
import { topicIcon } from "../filters/icons";
import { InlineSearchBox } from "../filters/InlineSearchBox";
import { SHOW_UPCOMING_KEYS, useShowUpcoming } from "../filters/showUpcoming";
import { UpcomingToggle } from "../filters/UpcomingToggle";
import { useFilterQuery } from "../filters/useFilterQuery";
import { useSearchAsYouType } from "../filters/useSearchAsYouType";
import type { TagKind, VideoQuery } from "../records";
import { personRubrics, restrictTagToLanguages, type PersonRubricTab } from "../tags/peopleRubrics";
import { VideoGridSkeleton } from "../videos/skeletons";
import { VideoFeed } from "../videos/VideoFeed";
import { ScopedEmpty } from "./ScopedEmpty";

const CONTROLS: Readonly<Record<TagKind, readonly FilterControl[]>> = {
  person: ["language", "channel", "duration", "period"],
  topic: ["language", "category", "channel", "duration", "period"],
};

/** The page of one speaker or topic, mounted anew for every slug and group link. */
export function TagPageRoute({ kind }: { kind: TagKind }) {
  const slug = useParams().slug ?? "";
  const [params] = useSearchParams();
  const group = params.get("group");
  return <TagPage key={`${slug}:${group ?? ""}`} kind={kind} slug={slug} group={group} />;
}

/** The query fields of a speaker's rubric: its categories as one list, and the role when it has one. */
export function rubricQuery(rubric: PersonRubricTab | undefined): VideoQuery {
  if (!rubric) return {};
  return rubric.role ? { categorySlug: rubric.slugs.join(","), tagRole: rubric.role } : { categorySlug: rubric.slugs.join(",") };
}

export function TagPage({ kind, slug, group }: { kind: TagKind; slug: string; group: string | null }) {
  const { t } = useTranslation();
  const tags = useTags(kind);
  const languages = useQueryLanguages();
  const categories = useCategories();
  const { unwatchedOnly } = useSettings().settings;
  const [filters, setFilters] = useState(EMPTY_FILTERS);
  // The address gives the first rubric only; the tabs change it in the page.
  const [selected, setSelected] = useState(group);
  const [showUpcoming, setShowUpcoming] = useShowUpcoming(SHOW_UPCOMING_KEYS.feed);
  const search = useSearchAsYouType();
  const filterPart = useFilterQuery(filters);

  const found = tags.data?.find((tag) => tag.slug === slug);
  // A speaker of other languages still opens, with the counts of all of them.
  const tag = found && kind === "person" ? (restrictTagToLanguages(found, languages) ?? found) : found;
  const rubrics = useMemo(() => (tag && kind === "person" ? personRubrics(tag) : []), [tag, kind]);
  const current = rubrics.find((rubric) => rubric.key === selected) ?? rubrics[0];
  const query = useMemo(
    () => ({
      ...filterPart,
      ...(showUpcoming ? {} : { excludeUpcoming: true }),
      tagSlug: slug,
      ...rubricQuery(current),
      ...search.query,
    }),
    [filterPart, showUpcoming, slug, current, search.query],
  );

  const icon: LucideIcon = kind === "person" ? Mic : topicIcon(slug);
  if (tags.isSuccess && !found) return <EmptyState icon={icon} title={t("common.notFound")} hint={t("common.notFoundHint")} />;

  const rubricLabel = (rubric: PersonRubricTab) => {
    if (rubric.group) return t(`people.groups.${rubric.group}`);
    const categorySlug = rubric.slugs[0]!;
    return categories.data?.find((category) => category.slug === categorySlug)?.title ?? categorySlug;
  };
  const tabs = rubrics.map((rubric) => ({ key: rubric.key, label: rubricLabel(rubric), count: rubric.videos }));

  return (
    <>
      <PageHeader
        // A no-break space keeps the header's height while the list loads.
        title={tag?.title ?? "\u00a0"}
        description={t("categories.disclosure")}
        aside={
          <>
            {tag && <FollowButton tag={{ kind, slug, title: tag.title }} />}
            <InlineSearchBox
              value={search.text}
              onChange={search.setText}
              placeholder={t(kind === "person" ? "search.inPerson" : "search.inTopic")}
            />
          </>
        }
        tabs={tabs.length > 1 && <TabList tabs={tabs} value={current!.key} onChange={setSelected} label={t("people.rubrics")} />}
      >
        <FilterBar value={filters} onChange={setFilters} show={CONTROLS[kind]} noUnwatched />
        <UpcomingToggle showUpcoming={showUpcoming} onShowUpcoming={setShowUpcoming} />
      </PageHeader>
      {/* A speaker's feed waits for the list that names its first rubric. */}
      {kind === "person" && tags.isPending ? (
        <VideoGridSkeleton count={10} />
      ) : (
        <VideoFeed
          key={current?.key ?? "all"}
          query={query}
          enabled={slug !== ""}
          hideWatched={unwatchedOnly}
          upcomingFirst={showUpcoming}
          empty={search.active ? <ScopedEmpty /> : <EmptyState icon={icon} title={t("newVideos.empty")} hint={t("newVideos.emptyHint")} />}
        />
      )}
    </>
  );
}
