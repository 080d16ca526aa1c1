import { useEffect, useMemo, useState } from "react";
import type { VideoQuery } from "../records";

/** The text settles this long after the last keystroke. */
export const SEARCH_SETTLE_MS = 300;
/** A settled text this long or longer searches. */
export const SEARCH_MIN_LENGTH = 2;

export interface SearchAsYouType {
  /** What the box shows. */
  text: string;
  setText(text: string): void;
  active: boolean;
  /** The search fields to lay over a page's own query, last. */
  query: VideoQuery;
}

export function searchQueryOf(settled: string): VideoQuery {
  return [...settled].length >= SEARCH_MIN_LENGTH ? { search: settled, sort: "relevance" } : {};
}

/** A search box's text and the query it settles into. */
export function useSearchAsYouType(): SearchAsYouType {
  const [text, setText] = useState("");
  const [settled, setSettled] = useState("");
  useEffect(() => {
    const timer = setTimeout(() => setSettled(text.trim()), SEARCH_SETTLE_MS);
    return () => clearTimeout(timer);
  }, [text]);
  const query = useMemo(() => searchQueryOf(settled), [settled]);
  return { text, setText, active: query.search !== undefined, query };
}
