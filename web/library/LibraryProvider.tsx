import { useEffect, useMemo, useState, useSyncExternalStore, type ReactNode } from "react";
import { readStored, writeStored } from "../kit/storage";
import { createStore, useStoreSelector, type Store } from "../kit/store";
import { createStoreContext } from "../kit/storeContext";
import {
  clearHistory,
  countEntries,
  diffRemoved,
  dropReminders,
  EMPTY_LIBRARY,
  mergeLibraries,
  normalizeLibrary,
  recordWatch,
  removedAnything,
  removeFromHistory,
  removeProgress,
  restoreRemoved,
  setProgress,
  toggleEntry,
  type Library,
  type UndoEntry,
} from "./library";

export const LIBRARY_KEY = "library.v1";

export interface LibraryContextValue {
  state: Library;
  toggleSaved(id: string): void;
  toggleWatchLater(id: string): void;
  toggleFavoriteChannel(id: string): void;
  toggleHiddenChannel(id: string): void;
  toggleReminder(id: string): void;
  dropReminders(ids: readonly string[]): void;
  /** Moves or adds the video to the front of the history. */
  recordWatch(id: string): void;
  /** Stores the video's position; every report is written. */
  setProgress(id: string, time: number, duration: number): void;
  removeFromHistory(id: string): void;
  /** Takes the video out of continue watching only. */
  removeProgress(id: string): void;
  clearHistory(): void;
  /**
   * Merges a parsed backup in; answers how many entries the library gained,
   * or null when the result cannot be stored and the library stays as it was.
   */
  importLibrary(library: Library): number | null;
  reset(): void;
  /** The one removal that can still be undone. */
  undo: UndoEntry | null;
  undoLast(): boolean;
  dismissUndo(): void;
}

type Change = (library: Library, now: number) => Library;
/** The operations of the library; their identities never change. */
export type LibraryActions = Omit<LibraryContextValue, "state" | "undo">;

interface LibraryStore {
  /** Always the newest record, so several operations in one event build on each other. */
  record: Store<Library>;
  /** The pending undo. */
  pending: Store<UndoEntry | null>;
  actions: LibraryActions;
}

const [LibraryStoreProvider, useLibraryStore] = createStoreContext<LibraryStore>("useLibrary", "LibraryProvider");

function loadLibrary(): Library {
  return normalizeLibrary(readStored(LIBRARY_KEY, EMPTY_LIBRARY));
}

function createActions(record: Store<Library>, pending: Store<UndoEntry | null>): LibraryActions {
  const commit = (next: Library) => record.set(next);
  const change = (apply: Change) => commit(apply(record.get(), Date.now()));
  const changeWithUndo = (message: string, apply: Change) => {
    const current = record.get();
    const now = Date.now();
    const result = apply(current, now);
    const removed = diffRemoved(current, result);
    commit(result);
    if (removedAnything(removed)) pending.set({ id: now, message, removed });
  };
  return {
    toggleSaved: (id) => changeWithUndo("undo.unsaved", (l, now) => toggleEntry(l, "saved", id, now)),
    toggleWatchLater: (id) => changeWithUndo("undo.removedWatchLater", (l, now) => toggleEntry(l, "watchLater", id, now)),
    toggleFavoriteChannel: (id) => change((l, now) => toggleEntry(l, "favoriteChannels", id, now)),
    toggleHiddenChannel: (id) => change((l, now) => toggleEntry(l, "hiddenChannels", id, now)),
    toggleReminder: (id) => change((l, now) => toggleEntry(l, "reminders", id, now)),
    dropReminders: (ids) => change((l) => dropReminders(l, ids)),
    recordWatch: (id) => change((l, now) => recordWatch(l, id, now)),
    setProgress: (id, time, duration) => change((l, now) => setProgress(l, id, time, duration, now)),
    removeFromHistory: (id) => changeWithUndo("undo.removedFromHistory", (l) => removeFromHistory(l, id)),
    removeProgress: (id) => changeWithUndo("undo.removedFromContinue", (l) => removeProgress(l, id)),
    clearHistory: () => changeWithUndo("undo.historyCleared", clearHistory),
    importLibrary: (incoming) => {
      const current = record.get();
      const merged = mergeLibraries(current, normalizeLibrary(incoming));
      // A backup can hold more than storage keeps: taken in, it would only
      // live in memory, and every later change would fail to store with it.
      if (!writeStored(LIBRARY_KEY, merged)) return null;
      commit(merged);
      // A stored list already past its limit can shrink; that is no negative gain.
      return Math.max(0, countEntries(merged) - countEntries(current));
    },
    reset: () => {
      commit({ ...EMPTY_LIBRARY });
      // Undoing into a library the user has just emptied would bring data back.
      pending.set(null);
    },
    undoLast: () => {
      const entry = pending.get();
      if (!entry) return false;
      commit(restoreRemoved(record.get(), entry.removed));
      pending.set(null);
      return true;
    },
    dismissUndo: () => pending.set(null),
  };
}

export function LibraryProvider({ children }: { children: ReactNode }) {
  const [store] = useState<LibraryStore>(() => {
    const record = createStore(loadLibrary());
    const pending = createStore<UndoEntry | null>(null);
    return { record, pending, actions: createActions(record, pending) };
  });

  // Written once after the first render and at every change, as it happens.
  useEffect(() => {
    const { record } = store;
    writeStored(LIBRARY_KEY, record.get());
    return record.subscribe(() => writeStored(LIBRARY_KEY, record.get()));
  }, [store]);

  return <LibraryStoreProvider value={store}>{children}</LibraryStoreProvider>;
}

/** The whole library and its operations; the caller re-renders at every change. */
export function useLibrary(): LibraryContextValue {
  const { record, pending, actions } = useLibraryStore();
  const state = useSyncExternalStore(record.subscribe, record.get, record.get);
  const undo = useSyncExternalStore(pending.subscribe, pending.get, pending.get);
  return useMemo(() => ({ state, undo, ...actions }), [state, undo, actions]);
}

/** The library's operations, without subscribing to the record. */
export function useLibraryActions(): LibraryActions {
  return useLibraryStore().actions;
}

/**
 * One slice of the library. The component re-renders only when the slice
 * changes: by `isEqual`, or by identity, which suits the record's own lists
 * (a list that a change leaves alone keeps its identity).
 */
export function useLibrarySelector<T>(select: (library: Library) => T, isEqual?: (a: T, b: T) => boolean): T {
  return useStoreSelector(useLibraryStore().record, select, isEqual);
}
