import { useMemo } from "react";
import { useQueryLanguages } from "../dataHooks";
import type { VideoQuery } from "../records";
import { filterQuery, type FilterState } from "./filterState";

/** The video query fields of a filter row. */
export function useFilterQuery(filters: FilterState): VideoQuery {
  const languages = useQueryLanguages();
  return useMemo(() => filterQuery(filters, languages), [filters, languages]);
}
