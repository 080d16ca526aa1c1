import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import { useSearchParams } from "react-router";
import { PageHeader, TabList } from "../../kit/ui";
import { InlineSearchBox } from "../filters/InlineSearchBox";
import { personPath } from "../paths";
import { groupPeople, OTHER_GROUP, TAG_GRID_CLASS, type PeopleGroup } from "../tags/peopleRubrics";
import { TagDirectoryList, useTagDirectory } from "../tags/TagDirectory";
import { TagTile } from "../tags/TagTile";
import { SortControl } from "./SortControl";

/** The name filter shows only when the catalogue has more speakers than this. */
export const PEOPLE_FILTER_FROM = 12;
const ALL = "all";

export function PeoplePage() {
  const { t } = useTranslation();
  const directory = useTagDirectory("person");
  const [params, setParams] = useSearchParams();
  const { matching: speakers, sort } = directory;
  const all = directory.tags.data;
  const groups = useMemo(() => groupPeople(speakers, sort), [speakers, sort]);
  const asked = params.get("g");
  const selected = groups.some((group) => group.key === asked) ? asked! : ALL;

  const chooseGroup = (key: string) =>
    setParams(
      (current) => {
        const next = new URLSearchParams(current);
        if (key === ALL) next.delete("g");
        else next.set("g", key);
        return next;
      },
      { replace: true },
    );
  const tabs = [
    { key: ALL, label: t("people.allGroups"), count: speakers.length },
    ...groups.map((group) => ({ key: group.key, label: t(`people.groups.${group.key}`), count: group.people.length })),
  ];

  return (
    <>
      <PageHeader
        title={t("nav.people")}
        description={t("people.lead")}
        aside={
          all && all.length > PEOPLE_FILTER_FROM && <InlineSearchBox value={directory.filter} onChange={directory.setFilter} placeholder={t("people.find")} />
        }
        tabs={groups.length > 1 && <TabList tabs={tabs} value={selected} onChange={chooseGroup} label={t("people.rubrics")} />}
        tabsAside={<SortControl value={sort} onChange={directory.setSort} />}
      />
      <TagDirectoryList kind="person" directory={directory}>
        {() => (
          <div className="flex flex-col gap-8">
            {groups
              .filter((group) => selected === ALL || group.key === selected)
              .map((group) => (
                <PeopleSection key={group.key} group={group} />
              ))}
          </div>
        )}
      </TagDirectoryList>
    </>
  );
}

function PeopleSection({ group }: { group: PeopleGroup }) {
  const { t } = useTranslation();
  const headingId = `people-${group.key}`;
  return (
    <section aria-labelledby={headingId}>
      <h2 id={headingId} className="mb-3 flex items-baseline gap-2 text-[17px] font-semibold text-fg">
        {t(`people.groups.${group.key}`)}
        <span className="text-[13px] font-normal text-fg-3 tabular-nums">{group.people.length}</span>
      </h2>
      <div className={TAG_GRID_CLASS}>
        {group.people.map((member) => (
          <TagTile
            key={member.tag.slug}
            to={personPath(member.tag.slug, group.key === OTHER_GROUP ? undefined : group.key)}
            title={member.name}
            videos={member.videos}
            mark={<span aria-hidden>{[...member.name][0]?.toUpperCase() ?? ""}</span>}
          />
        ))}
      </div>
    </section>
  );
}
