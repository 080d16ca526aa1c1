import { createContext, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { readStored, writeStored } from "../shell/storage";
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
  /** Merges a parsed backup in; answers how many entries the library gained. */
  importLibrary(library: Library): number;
  reset(): void;
  /** The one removal that can still be undone. */
  undo: UndoEntry | null;
  undoLast(): boolean;
  dismissUndo(): void;
}

type Change = (library: Library, now: number) => Library;
type Actions = Omit<LibraryContextValue, "state" | "undo">;

const LibraryContext = createContext<LibraryContextValue | null>(null);

function loadLibrary(): Library {
  return normalizeLibrary(readStored(LIBRARY_KEY, EMPTY_LIBRARY));
}

export function LibraryProvider({ children }: { children: ReactNode }) {
  const [state, setState] = useState(loadLibrary);
  const [undo, setUndo] = useState<UndoEntry | null>(null);
  // The newest values, so several operations in one event build on each other.
  const latest = useRef({ state, undo });

  // Written once after the first render and after every change.
  useEffect(() => writeStored(LIBRARY_KEY, state), [state]);

  const actions = useMemo<Actions>(() => {
    const commit = (next: Library) => {
      if (next === latest.current.state) return;
      latest.current.state = next;
      setState(next);
    };
    const setPending = (entry: UndoEntry | null) => {
      latest.current.undo = entry;
      setUndo(entry);
    };
    const change = (apply: Change) => commit(apply(latest.current.state, Date.now()));
    const changeWithUndo = (message: string, apply: Change) => {
      const current = latest.current.state;
      const now = Date.now();
      const result = apply(current, now);
      const removed = diffRemoved(current, result);
      commit(result);
      if (removedAnything(removed)) setPending({ id: now, message, removed });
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
        const current = latest.current.state;
        const merged = mergeLibraries(current, normalizeLibrary(incoming));
        commit(merged);
        // A stored list already past its limit can shrink; that is no negative gain.
        return Math.max(0, countEntries(merged) - countEntries(current));
      },
      reset: () => {
        commit({ ...EMPTY_LIBRARY });
        // Undoing into a library the user has just emptied would bring data back.
        setPending(null);
      },
      undoLast: () => {
        const pending = latest.current.undo;
        if (!pending) return false;
        commit(restoreRemoved(latest.current.state, pending.removed));
        setPending(null);
        return true;
      },
      dismissUndo: () => setPending(null),
    };
  }, []);

  const value = useMemo(() => ({ state, undo, ...actions }), [state, undo, actions]);
  return <LibraryContext.Provider value={value}>{children}</LibraryContext.Provider>;
}

export function useLibrary(): LibraryContextValue {
  const value = useContext(LibraryContext);
  if (!value) throw new Error("useLibrary must be used within LibraryProvider");
  return value;
}
