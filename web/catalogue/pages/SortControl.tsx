import { useTranslation } from "react-i18next";
import { SegmentedControl } from "../../kit/ui";
import type { TagSort } from "../tags/peopleRubrics";

/** A-Z or by the number of videos, for the speaker and topic lists. */
export function SortControl({ value, onChange }: { value: TagSort; onChange(sort: TagSort): void }) {
  const { t } = useTranslation();
  return (
    <SegmentedControl
      label={t("people.sort")}
      value={value}
      onChange={onChange}
      options={[
        { value: "name", label: t("people.sortName") },
        { value: "videos", label: t("people.sortVideos") },
      ]}
    />
  );
}
