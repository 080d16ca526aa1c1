import { Hash } from "lucide-react";
import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { useSettingsSelector } from "../../kit/SettingsProvider";
import { EmptyState, PageHeader, QueryState } from "../../kit/ui";
import { useQueryLanguages, useTags } from "../dataHooks";
import { topicIcon } from "../filters/icons";
import { InlineSearchBox } from "../filters/InlineSearchBox";
import { topicPath } from "../paths";
import type { Tag } from "../records";
import { restrictTagToLanguages, sortTopics, TAG_GRID_CLASS } from "../tags/peopleRubrics";
import { TagTile, TileSkeletons } from "../tags/TagTile";
import { TAG_SORT_KEYS, useTagSort } from "../tags/useTagSort";
import { namesMatching } from "./nameFilter";
import { SortControl } from "./SortControl";

export function TopicsPage() {
  const { t } = useTranslation();
  const tags = useTags("topic");
  const languages = useQueryLanguages();
  const uiLanguage = useSettingsSelector((settings) => settings.uiLanguage);
  const [filter, setFilter] = useState("");
  const [sort, setSort] = useTagSort(TAG_SORT_KEYS.topics);
  const all = tags.data;
  const topics = useMemo(() => {
    const inLanguages = (all ?? []).flatMap((tag) => restrictTagToLanguages(tag, languages) ?? []);
    return sortTopics(namesMatching(inLanguages, filter, uiLanguage), sort);
  }, [all, languages, filter, uiLanguage, sort]);

  return (
    <>
      <PageHeader
        title={t("nav.topics")}
        description={t("topics.lead")}
        aside={
          <>
            <SortControl value={sort} onChange={setSort} />
            <InlineSearchBox value={filter} onChange={setFilter} placeholder={t("topics.find")} />
          </>
        }
      />
      <QueryState
        query={tags}
        loading={<TileSkeletons count={12} />}
        isEmpty={(list: Tag[]) => list.length === 0}
        empty={<EmptyState icon={Hash} title={t("topics.empty")} hint={t("topics.emptyHint")} />}
      >
        {() =>
          topics.length === 0 ? (
            <EmptyState icon={Hash} title={t("topics.noMatch")} />
          ) : (
            <div className={TAG_GRID_CLASS}>
              {topics.map((topic) => {
                const Icon = topicIcon(topic.slug);
                return (
                  <TagTile
                    key={topic.slug}
                    to={topicPath(topic.slug)}
                    title={topic.title}
                    videos={topic.videos ?? 0}
                    mark={<Icon size={20} strokeWidth={1.8} aria-hidden />}
                  />
                );
              })}
            </div>
          )
        }
      </QueryState>
    </>
  );
}
