// The value of a filter row and the video query it stands for.
import type { ContentType, DurationClass, VideoQuery } from "../records";

export interface FilterState {
  /** One content language, or empty for all the user's content languages. */
  language: string;
  categorySlug: string;
  channelId: string;
  /** "short", "medium" or "long", or empty for any length. */
  duration: "" | DurationClass;
  /** [] means no type filter. */
  contentTypes: ContentType[];
  /** Publication period in hours; 0 is any time. */
  withinHours: number;
}

export const EMPTY_FILTERS: FilterState = Object.freeze({
  language: "",
  categorySlug: "",
  channelId: "",
  duration: "",
  contentTypes: [],
  withinHours: 0,
}) as FilterState;

export type FilterControl = "period" | "language" | "category" | "channel" | "duration" | "contentType";

/** The controls of a row whose page names none. */
export const FILTER_CONTROLS: readonly FilterControl[] = ["language", "category", "channel", "duration", "contentType"];

export const CONTENT_TYPES: readonly ContentType[] = ["video", "shorts", "broadcast", "upcoming"];

export const CONTENT_TYPE_LABELS: Readonly<Record<ContentType, string>> = {
  video: "filters.typeVideo",
  shorts: "filters.typeShorts",
  broadcast: "filters.typeBroadcast",
  upcoming: "filters.typeUpcoming",
};

export const PERIOD_OPTIONS: ReadonlyArray<{ hours: number; label: string }> = [
  { hours: 0, label: "filters.anyTime" },
  { hours: 168, label: "filters.week" },
  { hours: 720, label: "filters.month" },
  { hours: 8760, label: "filters.year" },
];

export const DURATION_OPTIONS: ReadonlyArray<{ value: FilterState["duration"]; label: string }> = [
  { value: "", label: "filters.anyDuration" },
  { value: "short", label: "filters.durationShort" },
  { value: "medium", label: "filters.durationMedium" },
  { value: "long", label: "filters.durationLong" },
];

/**
 * The query fields of a filter row: the one chosen language alone (so videos
 * of undetected language drop out), else the content languages with "und";
 * every other field only when it holds a value. A chosen language that is no
 * longer among the content languages counts as no choice, as its control
 * no longer offers it.
 */
export function filterQuery(filters: FilterState, queryLanguages: readonly string[]): VideoQuery {
  const chosen = filters.language !== "" && queryLanguages.includes(filters.language);
  const query: VideoQuery = { languages: chosen ? [filters.language] : [...queryLanguages] };
  if (filters.categorySlug) query.categorySlug = filters.categorySlug;
  if (filters.channelId) query.channelId = filters.channelId;
  if (filters.duration) query.duration = filters.duration;
  if (filters.contentTypes.length > 0) query.contentTypes = [...filters.contentTypes];
  if (filters.withinHours !== 0) query.withinHours = filters.withinHours;
  return query;
}

const CONTROL_HOLDS_VALUE: Readonly<Record<FilterControl, (filters: FilterState) => boolean>> = {
  period: (f) => f.withinHours !== 0,
  language: (f) => f.language !== "",
  category: (f) => f.categorySlug !== "",
  channel: (f) => f.channelId !== "",
  duration: (f) => f.duration !== "",
  contentType: (f) => f.contentTypes.length > 0,
};

/** Whether a shown control holds a value: only then is the reset offered. */
export function canReset(filters: FilterState, shown: readonly FilterControl[]): boolean {
  return shown.some((control) => CONTROL_HOLDS_VALUE[control](filters));
}

/** The content types a row offers, in their fixed order. */
export function offeredContentTypes({ shortsKnown, noUpcoming }: { shortsKnown: boolean; noUpcoming: boolean }): ContentType[] {
  return CONTENT_TYPES.filter((type) => (type !== "shorts" || shortsKnown) && (type !== "upcoming" || !noUpcoming));
}

/** The selected types among the offered ones, in the offered order. */
export function selectedContentTypes(value: readonly ContentType[], offered: readonly ContentType[]): ContentType[] {
  return offered.filter((type) => value.includes(type));
}

/**
 * The list after a click on one type. Every offered type selected is the
 * same as none: both mean no filter, so both are handed on as [].
 */
export function toggleContentType(value: readonly ContentType[], offered: readonly ContentType[], type: ContentType): ContentType[] {
  const selected = new Set(selectedContentTypes(value, offered));
  if (selected.has(type)) selected.delete(type);
  else selected.add(type);
  const next = offered.filter((entry) => selected.has(entry));
  return next.length === offered.length ? [] : next;
}
