// The personal library: its record, the rules every change follows, and the
// reading functions pages use. Every function here is pure; a change that
// leaves the record as it was returns the same object.

export interface LibraryEntry {
  id: string;
  /** Epoch milliseconds when added (for the history: last watched). */
  at: number;
}

export interface ProgressEntry {
  id: string;
  /** Whole seconds. */
  time: number;
  /** Whole seconds; 0 when unknown. */
  duration: number;
  at: number;
}

export interface Library {
  saved: LibraryEntry[];
  watchLater: LibraryEntry[];
  history: LibraryEntry[];
  progress: ProgressEntry[];
  favoriteChannels: LibraryEntry[];
  hiddenChannels: LibraryEntry[];
  reminders: LibraryEntry[];
}

export type EntryListName = Exclude<keyof Library, "progress">;
/** The lists a toggle works on. */
export type ToggleListName = Exclude<EntryListName, "history">;

export const LIBRARY_LIMITS = { history: 1000, progress: 500, list: 2000 } as const;

const ENTRY_LISTS: readonly EntryListName[] = ["saved", "watchLater", "history", "favoriteChannels", "hiddenChannels", "reminders"];

export const EMPTY_LIBRARY: Library = Object.freeze({
  saved: [],
  watchLater: [],
  history: [],
  progress: [],
  favoriteChannels: [],
  hiddenChannels: [],
  reminders: [],
});

/** Positions are offered and shown from this many seconds on. */
export const RESUME_MIN_SECONDS = 20;
/** A video watched to this fraction of its duration is finished. */
export const FINISHED_RATIO = 0.95;

/** Ids longer than this cannot come from the catalogue; they only bloat storage. */
export const MAX_ID_LENGTH = 256;

/** What one change removed from the lists that can be undone. */
export interface RemovedEntries {
  saved: LibraryEntry[];
  watchLater: LibraryEntry[];
  history: LibraryEntry[];
  progress: ProgressEntry[];
}

/** The one pending undo of a library removal. */
export interface UndoEntry {
  /** Epoch milliseconds when it was made. */
  id: number;
  /** Translation key of the toast text. */
  message: string;
  removed: RemovedEntries;
}

const UNDOABLE = ["saved", "watchLater", "history", "progress"] as const;

export function limitOf(list: keyof Library): number {
  if (list === "history") return LIBRARY_LIMITS.history;
  if (list === "progress") return LIBRARY_LIMITS.progress;
  return LIBRARY_LIMITS.list;
}

// ---- Reading -------------------------------------------------------------

// Lists are never changed in place (every change makes new arrays), so an
// index built once per array stays right. Cards in a long feed look their
// video up on every library change; this keeps each look-up constant time.
const indexes = new WeakMap<readonly { id: string }[], Map<string, { id: string }>>();

function indexOf<T extends { id: string }>(list: readonly T[]): Map<string, T> {
  let index = indexes.get(list) as Map<string, T> | undefined;
  if (!index) {
    index = new Map();
    for (const entry of list) if (!index.has(entry.id)) index.set(entry.id, entry);
    indexes.set(list, index);
  }
  return index;
}

export function hasEntry(list: readonly { id: string }[], id: string): boolean {
  return indexOf(list).has(id);
}

export function isFinished(entry: ProgressEntry): boolean {
  return entry.duration > 0 && entry.time / entry.duration >= FINISHED_RATIO;
}

/** The video's position entry, if it has one. */
export function progressOf(library: Library, id: string): ProgressEntry | undefined {
  return indexOf(library.progress).get(id);
}

/** Where to resume the video: 0 when there is nothing worth resuming. */
export function resumePosition(library: Library, id: string): number {
  const entry = progressOf(library, id);
  if (!entry || entry.time < RESUME_MIN_SECONDS || isFinished(entry)) return 0;
  return entry.time;
}

/** The watched fraction for a card's progress bar, or null when none is shown. */
export function progressRatio(library: Library, id: string): number | null {
  const entry = progressOf(library, id);
  if (!entry || entry.duration <= 0 || entry.time < RESUME_MIN_SECONDS) return null;
  return Math.min(1, entry.time / entry.duration);
}

/** Started, unfinished videos, newest first. */
export function continueWatchingEntries(library: Library): ProgressEntry[] {
  return library.progress.filter((entry) => entry.time >= RESUME_MIN_SECONDS && !isFinished(entry));
}

/** Entries of every list but the positions. */
export function countEntries(library: Library): number {
  return ENTRY_LISTS.reduce((sum, list) => sum + library[list].length, 0);
}

// ---- Changes -------------------------------------------------------------

export function toggleEntry(library: Library, list: ToggleListName, id: string, now: number): Library {
  const entries = library[list];
  const next = hasEntry(entries, id)
    ? entries.filter((entry) => entry.id !== id)
    : [{ id, at: now }, ...entries].slice(0, limitOf(list));
  return { ...library, [list]: next };
}

export function recordWatch(library: Library, id: string, now: number): Library {
  if (library.history[0]?.id === id) return library;
  const history = [{ id, at: now }, ...library.history.filter((entry) => entry.id !== id)];
  return { ...library, history: history.slice(0, LIBRARY_LIMITS.history) };
}

export function setProgress(library: Library, id: string, time: number, duration: number, now: number): Library {
  if (!Number.isFinite(time) || time < 0) return library;
  // An unknown length (NaN, or the infinity of a stream) is stored as 0: JSON
  // cannot hold infinity, and the entry would be lost at the next load.
  const wholeDuration = Math.floor(duration);
  const entry: ProgressEntry = { id, time: Math.floor(time), duration: Number.isFinite(wholeDuration) ? wholeDuration : 0, at: now };
  const progress = [entry, ...library.progress.filter((other) => other.id !== id)];
  return { ...library, progress: progress.slice(0, LIBRARY_LIMITS.progress) };
}

export function removeFromHistory(library: Library, id: string): Library {
  if (!hasEntry(library.history, id) && !hasEntry(library.progress, id)) return library;
  return {
    ...library,
    history: library.history.filter((entry) => entry.id !== id),
    progress: library.progress.filter((entry) => entry.id !== id),
  };
}

export function removeProgress(library: Library, id: string): Library {
  if (!hasEntry(library.progress, id)) return library;
  return { ...library, progress: library.progress.filter((entry) => entry.id !== id) };
}

export function clearHistory(library: Library): Library {
  if (library.history.length === 0 && library.progress.length === 0) return library;
  return { ...library, history: [], progress: [] };
}

export function dropReminders(library: Library, ids: readonly string[]): Library {
  const dropped = new Set(ids);
  if (!library.reminders.some((entry) => dropped.has(entry.id))) return library;
  return { ...library, reminders: library.reminders.filter((entry) => !dropped.has(entry.id)) };
}

// ---- Undo ----------------------------------------------------------------

function missingFrom<T extends { id: string }>(before: readonly T[], after: readonly T[]): T[] {
  const kept = new Set(after.map((entry) => entry.id));
  return before.filter((entry) => !kept.has(entry.id));
}

/** The entries of the undoable lists that `result` no longer holds. */
export function diffRemoved(current: Library, result: Library): RemovedEntries {
  return {
    saved: missingFrom(current.saved, result.saved),
    watchLater: missingFrom(current.watchLater, result.watchLater),
    history: missingFrom(current.history, result.history),
    progress: missingFrom(current.progress, result.progress),
  };
}

export function removedAnything(removed: RemovedEntries): boolean {
  return UNDOABLE.some((list) => removed[list].length > 0);
}

const newestFirst = (a: { at: number }, b: { at: number }) => b.at - a.at;

function restoreList<T extends { id: string; at: number }>(current: T[], removed: readonly T[], limit: number): T[] {
  const ids = new Set(current.map((entry) => entry.id));
  const back: T[] = [];
  for (const entry of removed) {
    if (ids.has(entry.id)) continue;
    ids.add(entry.id);
    back.push(entry);
  }
  if (back.length === 0) return current;
  return [...current, ...back].sort(newestFirst).slice(0, limit);
}

/** Puts removed entries back in their places by time; an entry re-added since wins. */
export function restoreRemoved(library: Library, removed: RemovedEntries): Library {
  const next: Library = {
    ...library,
    saved: restoreList(library.saved, removed.saved, limitOf("saved")),
    watchLater: restoreList(library.watchLater, removed.watchLater, limitOf("watchLater")),
    history: restoreList(library.history, removed.history, limitOf("history")),
    progress: restoreList(library.progress, removed.progress, limitOf("progress")),
  };
  return UNDOABLE.some((list) => next[list] !== library[list]) ? next : library;
}

// ---- Loading and merging -------------------------------------------------

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null;
}

const isTime = (value: unknown): value is number => typeof value === "number" && Number.isFinite(value);

function toEntry(value: unknown): LibraryEntry | null {
  if (!isRecord(value) || typeof value.id !== "string" || value.id.length > MAX_ID_LENGTH || !isTime(value.at)) return null;
  return { id: value.id, at: value.at };
}

function toProgressEntry(value: unknown): ProgressEntry | null {
  const entry = toEntry(value);
  if (!entry || !isRecord(value) || !isTime(value.time) || !isTime(value.duration)) return null;
  return { id: entry.id, time: value.time, duration: value.duration, at: entry.at };
}

function keepValid<T>(value: unknown, read: (element: unknown) => T | null): T[] {
  if (!Array.isArray(value)) return [];
  const kept: T[] = [];
  for (const element of value) {
    const entry = read(element);
    if (entry) kept.push(entry);
  }
  return kept;
}

/**
 * Any loaded value turned into a library: lists that are not lists become
 * empty, entries of the wrong shape are dropped, every other field goes.
 * Order, duplicates and lengths are left as they are.
 */
export function normalizeLibrary(value: unknown): Library {
  const record = isRecord(value) ? value : {};
  return {
    saved: keepValid(record.saved, toEntry),
    watchLater: keepValid(record.watchLater, toEntry),
    history: keepValid(record.history, toEntry),
    progress: keepValid(record.progress, toProgressEntry),
    favoriteChannels: keepValid(record.favoriteChannels, toEntry),
    hiddenChannels: keepValid(record.hiddenChannels, toEntry),
    reminders: keepValid(record.reminders, toEntry),
  };
}

function mergeList<T extends { id: string; at: number }>(current: readonly T[], incoming: readonly T[], limit: number): T[] {
  const kept = new Map<string, T>();
  for (const entry of [...current, ...incoming]) {
    const earlier = kept.get(entry.id);
    if (!earlier || entry.at > earlier.at) kept.set(entry.id, entry);
  }
  return [...kept.values()].sort(newestFirst).slice(0, limit);
}

/** Both libraries in one: by id, the later `at` wins and a tie keeps the current entry. */
export function mergeLibraries(current: Library, incoming: Library): Library {
  return {
    saved: mergeList(current.saved, incoming.saved, limitOf("saved")),
    watchLater: mergeList(current.watchLater, incoming.watchLater, limitOf("watchLater")),
    history: mergeList(current.history, incoming.history, limitOf("history")),
    progress: mergeList(current.progress, incoming.progress, limitOf("progress")),
    favoriteChannels: mergeList(current.favoriteChannels, incoming.favoriteChannels, limitOf("favoriteChannels")),
    hiddenChannels: mergeList(current.hiddenChannels, incoming.hiddenChannels, limitOf("hiddenChannels")),
    reminders: mergeList(current.reminders, incoming.reminders, limitOf("reminders")),
  };
}
