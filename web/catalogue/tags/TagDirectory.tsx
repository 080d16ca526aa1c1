// What the speakers' and the topics' pages share: the tags in the content
// languages whose names hold the typed filter, the stored sort, and the states
// of the list (loading, failed, empty, nothing matching).
import type { UseQueryResult } from "@tanstack/react-query";
import { Hash, Mic, type LucideIcon } from "lucide-react";
import { useMemo, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useSettingsSelector } from "../../kit/SettingsProvider";
import { EmptyState, QueryState } from "../../kit/ui";
import { useQueryLanguages, useTags } from "../dataHooks";
import { namesMatching } from "../pages/nameFilter";
import type { Tag, TagKind } from "../records";
import { restrictTagToLanguages, type TagSort } from "./peopleRubrics";
import { TileSkeletons } from "./TagTile";
import { TAG_SORT_KEYS, useTagSort, type TagSortKey } from "./useTagSort";

interface KindOfTag {
  sortKey: TagSortKey;
  icon: LucideIcon;
  /** Tiles shown while the list loads. */
  skeletons: number;
  empty: string;
  emptyHint: string;
  noMatch: string;
}

const KINDS: Record<TagKind, KindOfTag> = {
  person: { sortKey: TAG_SORT_KEYS.people, icon: Mic, skeletons: 9, empty: "people.empty", emptyHint: "people.emptyHint", noMatch: "people.noMatch" },
  topic: { sortKey: TAG_SORT_KEYS.topics, icon: Hash, skeletons: 12, empty: "topics.empty", emptyHint: "topics.emptyHint", noMatch: "topics.noMatch" },
};

export interface TagDirectory {
  tags: UseQueryResult<Tag[]>;
  /** The tags in the content languages whose names hold the filter, in the catalogue's order. */
  matching: Tag[];
  filter: string;
  setFilter(text: string): void;
  sort: TagSort;
  setSort(sort: TagSort): void;
}

export function useTagDirectory(kind: TagKind): TagDirectory {
  const tags = useTags(kind);
  const languages = useQueryLanguages();
  const uiLanguage = useSettingsSelector((settings) => settings.uiLanguage);
  const [filter, setFilter] = useState("");
  const [sort, setSort] = useTagSort(KINDS[kind].sortKey);
  const all = tags.data;
  const matching = useMemo(() => {
    const inLanguages = (all ?? []).flatMap((tag) => restrictTagToLanguages(tag, languages) ?? []);
    return namesMatching(inLanguages, filter, uiLanguage);
  }, [all, languages, filter, uiLanguage]);
  return { tags, matching, filter, setFilter, sort, setSort };
}

/** The list's states around what the page makes of the matching tags. */
export function TagDirectoryList({ kind, directory, children }: { kind: TagKind; directory: TagDirectory; children: () => ReactNode }) {
  const { t } = useTranslation();
  const { icon, skeletons, empty, emptyHint, noMatch } = KINDS[kind];
  return (
    <QueryState
      query={directory.tags}
      loading={<TileSkeletons count={skeletons} />}
      isEmpty={(list: Tag[]) => list.length === 0}
      empty={<EmptyState icon={icon} title={t(empty)} hint={t(emptyHint)} />}
    >
      {() => (directory.matching.length === 0 ? <EmptyState icon={icon} title={t(noMatch)} /> : children())}
    </QueryState>
  );
}
