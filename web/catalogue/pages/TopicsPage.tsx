import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import { PageHeader } from "../../kit/ui";
import { topicIcon } from "../filters/icons";
import { InlineSearchBox } from "../filters/InlineSearchBox";
import { topicPath } from "../paths";
import { sortTopics, TAG_GRID_CLASS } from "../tags/peopleRubrics";
import { TagDirectoryList, useTagDirectory } from "../tags/TagDirectory";
import { TagTile } from "../tags/TagTile";
import { SortControl } from "./SortControl";

export function TopicsPage() {
  const { t } = useTranslation();
  const directory = useTagDirectory("topic");
  const { matching, sort } = directory;
  const topics = useMemo(() => sortTopics(matching, sort), [matching, sort]);

  return (
    <>
      <PageHeader
        title={t("nav.topics")}
        description={t("topics.lead")}
        aside={
          <>
            <SortControl value={sort} onChange={directory.setSort} />
            <InlineSearchBox value={directory.filter} onChange={directory.setFilter} placeholder={t("topics.find")} />
          </>
        }
      />
      <TagDirectoryList kind="topic" directory={directory}>
        {() => (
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
        )}
      </TagDirectoryList>
    </>
  );
}
