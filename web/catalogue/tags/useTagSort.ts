import { useCallback, useEffect, useState } from "react";
import { readStored, STORAGE_CLEARED_EVENT, writeStored } from "../../kit/storage";
import { readTagSort, type TagSort } from "./peopleRubrics";

export const TAG_SORT_KEYS = { people: "people.sort", topics: "topics.sort" } as const;
export type TagSortKey = (typeof TAG_SORT_KEYS)[keyof typeof TAG_SORT_KEYS];

/**
 * A list page's sort: read when the page mounts, stored on every change.
 * Clearing local data puts it back to "name" without storing it.
 */
export function useTagSort(key: TagSortKey): [TagSort, (sort: TagSort) => void] {
  const [sort, setSort] = useState(() => readTagSort(readStored(key)));
  useEffect(() => {
    const reset = () => setSort("name");
    window.addEventListener(STORAGE_CLEARED_EVENT, reset);
    return () => window.removeEventListener(STORAGE_CLEARED_EVENT, reset);
  }, []);
  const change = useCallback(
    (next: TagSort) => {
      setSort(next);
      writeStored(key, next);
    },
    [key],
  );
  return [sort, change];
}
