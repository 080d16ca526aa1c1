import { ArrowUpDown, ChevronDown } from "lucide-react";
import { useTranslation } from "react-i18next";
import { Menu, MenuCheckItem, MenuContent, MenuLabel, MenuTrigger } from "../../kit/ui";
import type { VideoSort } from "../records";

export const SEARCH_SORTS: readonly VideoSort[] = ["relevance", "newest", "oldest", "longest", "shortest"];

export const SEARCH_SORT_LABELS: Readonly<Record<VideoSort, string>> = {
  relevance: "search.sortRelevance",
  newest: "search.sortNewest",
  oldest: "search.sortOldest",
  longest: "search.sortLongest",
  shortest: "search.sortShortest",
};

export interface SearchSortMenuProps {
  value: VideoSort;
  onChange(sort: VideoSort): void;
}

export function SearchSortMenu({ value, onChange }: SearchSortMenuProps) {
  const { t } = useTranslation();
  const current = t(SEARCH_SORT_LABELS[value]);
  return (
    <Menu modal={false}>
      <MenuTrigger
        aria-label={`${t("search.sort")}: ${current}`}
        className="inline-flex h-8 items-center gap-1.5 rounded-lg px-2.5 text-[13px] font-medium text-fg-2 transition-colors hover:bg-surface-2 hover:text-fg data-[state=open]:bg-surface-2 data-[state=open]:text-fg"
      >
        <ArrowUpDown size={15} aria-hidden />
        {current}
        <ChevronDown size={14} aria-hidden />
      </MenuTrigger>
      <MenuContent align="end" className="min-w-48">
        <MenuLabel>{t("search.sort")}</MenuLabel>
        {SEARCH_SORTS.map((sort) => (
          <MenuCheckItem key={sort} checked={sort === value} onSelect={() => onChange(sort)}>
            {t(SEARCH_SORT_LABELS[sort])}
          </MenuCheckItem>
        ))}
      </MenuContent>
    </Menu>
  );
}
