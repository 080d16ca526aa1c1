import { act, render } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { i18n } from "../kit/i18n";
import { EMPTY_LIBRARY, type Library } from "./library";
import { LibraryProvider, useLibrary, useLibraryActions, useLibrarySelector, type LibraryContextValue } from "./LibraryProvider";
import { hasEntry } from "./library";

let library: LibraryContextValue;

function Probe() {
  library = useLibrary();
  return null;
}

function mount() {
  return render(
    <LibraryProvider>
      <Probe />
    </LibraryProvider>,
  );
}

const lib = (patch: Partial<Library>): Library => ({ ...EMPTY_LIBRARY, ...patch });
const stored = () => JSON.parse(localStorage.getItem("vm.library.v1")!) as Library;
const store = (value: unknown) => localStorage.setItem("vm.library.v1", JSON.stringify(value));

let now = 1_000;
beforeEach(() => {
  now = 1_000;
  vi.spyOn(Date, "now").mockImplementation(() => now);
});
afterEach(() => vi.restoreAllMocks());

describe("LibraryProvider", () => {
  it("refuses use outside a provider", () => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    expect(() => render(<Probe />)).toThrow("useLibrary must be used within LibraryProvider");
  });

  it("loads the stored record normalised and writes it back once after the first render", () => {
    store({ saved: [{ id: "a", at: 5 }, { id: 7 }], junk: true });
    mount();
    expect(library.state).toEqual(lib({ saved: [{ id: "a", at: 5 }] }));
    expect(stored()).toEqual(lib({ saved: [{ id: "a", at: 5 }] }));
  });

  it.each(["{broken", "[]", "42"])("starts empty on a stored %s", (text) => {
    localStorage.setItem("vm.library.v1", text);
    mount();
    expect(library.state).toEqual(EMPTY_LIBRARY);
  });

  it("writes the whole record after a change and nothing for a change that changes nothing", () => {
    mount();
    act(() => library.recordWatch("a"));
    expect(stored().history).toEqual([{ id: "a", at: 1000 }]);
    const setItem = vi.spyOn(Storage.prototype, "setItem");
    now = 2_000;
    act(() => library.recordWatch("a"));
    expect(setItem).not.toHaveBeenCalled();
    expect(library.state.history).toEqual([{ id: "a", at: 1000 }]);
  });

  it("applies several operations of one event to the newest record", () => {
    mount();
    act(() => {
      library.recordWatch("v");
      library.setProgress("v", 42.6, 600.2);
      library.toggleSaved("v");
      library.toggleSaved("w");
    });
    expect(library.state).toEqual(
      lib({
        history: [{ id: "v", at: 1000 }],
        progress: [{ id: "v", time: 42, duration: 600, at: 1000 }],
        saved: [{ id: "w", at: 1000 }, { id: "v", at: 1000 }],
      }),
    );
    expect(stored()).toEqual(library.state);
  });

  it.each<[string, Partial<Library>, (l: LibraryContextValue) => void, string | null]>([
    ["toggleSaved", { saved: [{ id: "a", at: 1 }] }, (l) => l.toggleSaved("a"), "undo.unsaved"],
    ["toggleWatchLater", { watchLater: [{ id: "a", at: 1 }] }, (l) => l.toggleWatchLater("a"), "undo.removedWatchLater"],
    ["removeFromHistory", { history: [{ id: "a", at: 1 }] }, (l) => l.removeFromHistory("a"), "undo.removedFromHistory"],
    ["removeProgress", { progress: [{ id: "a", time: 30, duration: 60, at: 1 }] }, (l) => l.removeProgress("a"), "undo.removedFromContinue"],
    ["clearHistory", { history: [{ id: "a", at: 1 }] }, (l) => l.clearHistory(), "undo.historyCleared"],
    ["toggleFavoriteChannel", { favoriteChannels: [{ id: "c", at: 1 }] }, (l) => l.toggleFavoriteChannel("c"), null],
    ["toggleHiddenChannel", { hiddenChannels: [{ id: "c", at: 1 }] }, (l) => l.toggleHiddenChannel("c"), null],
    ["toggleReminder", { reminders: [{ id: "a", at: 1 }] }, (l) => l.toggleReminder("a"), null],
    ["dropReminders", { reminders: [{ id: "a", at: 1 }] }, (l) => l.dropReminders(["a"]), null],
    ["removeFromHistory of an absent video", {}, (l) => l.removeFromHistory("a"), null],
  ])("%s offers the undo %s", (_name, start, operation, message) => {
    store(lib(start));
    mount();
    act(() => operation(library));
    expect(library.undo?.message ?? null).toBe(message);
    if (message) {
      expect(library.undo?.id).toBe(1000);
      for (const language of ["uk", "ru", "en"]) expect(i18n.exists(message, { lng: language, fallbackLng: [] })).toBe(true);
    }
  });

  it("undoes a removal from the history together with its position", () => {
    const start = lib({ history: [{ id: "a", at: 3 }, { id: "b", at: 2 }], progress: [{ id: "a", time: 40, duration: 100, at: 3 }] });
    store(start);
    mount();
    act(() => library.removeFromHistory("a"));
    expect(library.state.progress).toEqual([]);
    let undone = false;
    act(() => {
      undone = library.undoLast();
    });
    expect(undone).toBe(true);
    expect(library.state).toEqual(start);
    expect(stored()).toEqual(start);
    expect(library.undo).toBeNull();
  });

  it("undoes a cleared history with all positions", () => {
    const start = lib({
      history: [{ id: "a", at: 3 }, { id: "b", at: 2 }],
      progress: [{ id: "b", time: 40, duration: 100, at: 2 }, { id: "a", time: 10, duration: 100, at: 1 }],
    });
    store(start);
    mount();
    act(() => library.clearHistory());
    act(() => void library.undoLast());
    expect(library.state).toEqual(start);
  });

  it("undoes only the latest removal, and only once", () => {
    store(lib({ saved: [{ id: "a", at: 2 }, { id: "b", at: 1 }] }));
    mount();
    act(() => library.toggleSaved("a"));
    act(() => library.toggleSaved("b"));
    const results: boolean[] = [];
    act(() => void results.push(library.undoLast()));
    act(() => void results.push(library.undoLast()));
    expect(results).toEqual([true, false]);
    expect(library.state.saved).toEqual([{ id: "b", at: 1 }]);
  });

  it("keeps a pending undo through an addition and forgets it on dismiss", () => {
    store(lib({ saved: [{ id: "a", at: 1 }] }));
    mount();
    act(() => library.toggleSaved("a"));
    const pending = library.undo;
    now = 5_000;
    act(() => library.toggleSaved("b"));
    expect(library.undo).toBe(pending);
    act(() => library.dismissUndo());
    expect(library.undo).toBeNull();
    let undone = true;
    act(() => {
      undone = library.undoLast();
    });
    expect(undone).toBe(false);
  });

  it("imports a backup and reports the entries gained", () => {
    store(lib({ saved: [{ id: "a", at: 5 }], history: [{ id: "h", at: 5 }] }));
    mount();
    let gained: number | null = -1;
    act(() => {
      gained = library.importLibrary(
        lib({
          saved: [{ id: "a", at: 9 }, { id: "b", at: 1 }],
          history: [{ id: "h", at: 5 }],
          progress: [{ id: "p", time: 30, duration: 60, at: 1 }],
        }),
      );
    });
    expect(gained).toBe(1);
    expect(library.state.saved).toEqual([{ id: "a", at: 9 }, { id: "b", at: 1 }]);
    expect(library.state.progress).toHaveLength(1);
    expect(stored()).toEqual(library.state);
  });

  it("reports no gain for a backup of positions only, and still merges them", () => {
    mount();
    let gained: number | null = -1;
    act(() => {
      gained = library.importLibrary(lib({ progress: [{ id: "p", time: 30, duration: 60, at: 1 }] }));
    });
    expect(gained).toBe(0);
    expect(library.state.progress).toEqual([{ id: "p", time: 30, duration: 60, at: 1 }]);
  });

  it("reports no negative gain when a stored list past its limit is cut", () => {
    store(lib({ history: Array.from({ length: 1005 }, (_, i) => ({ id: `h${i}`, at: 2000 - i })) }));
    mount();
    let gained: number | null = -1;
    act(() => {
      gained = library.importLibrary(lib({ saved: [{ id: "s", at: 1 }] }));
    });
    expect(gained).toBe(0);
    expect(library.state.history).toHaveLength(1000);
  });

  it("checks the shape of what it imports", () => {
    mount();
    act(() => void library.importLibrary({ saved: [{ id: 1 }, { id: "ok", at: 1 }], history: "x" } as unknown as Library));
    expect(library.state).toEqual(lib({ saved: [{ id: "ok", at: 1 }] }));
  });

  it("refuses an import it cannot store: the library and its record stay, and later changes are stored", () => {
    store(lib({ saved: [{ id: "a", at: 5 }] }));
    mount();
    const setItem = Storage.prototype.setItem;
    // Storage that takes nothing as large as the merged record.
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(function (this: Storage, key: string, value: string) {
      if (value.length > 200) throw new DOMException("full", "QuotaExceededError");
      setItem.call(this, key, value);
    });
    let gained: number | null = -1;
    act(() => {
      gained = library.importLibrary(lib({ watchLater: Array.from({ length: 10 }, (_, i) => ({ id: `w${i}`, at: i })) }));
    });
    expect(gained).toBeNull();
    expect(library.state).toEqual(lib({ saved: [{ id: "a", at: 5 }] }));
    act(() => library.toggleSaved("b"));
    expect(stored()).toEqual(lib({ saved: [{ id: "b", at: 1000 }, { id: "a", at: 5 }] }));
  });

  it("empties and stores the library on reset and drops the pending undo", () => {
    store(lib({ saved: [{ id: "a", at: 1 }], history: [{ id: "h", at: 1 }] }));
    mount();
    act(() => library.toggleSaved("a"));
    localStorage.clear();
    act(() => library.reset());
    expect(library.state).toEqual(EMPTY_LIBRARY);
    expect(stored()).toEqual(EMPTY_LIBRARY);
    expect(library.undo).toBeNull();
  });

  it("keeps working in memory when storage throws", () => {
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new DOMException("denied", "SecurityError");
    });
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new DOMException("full", "QuotaExceededError");
    });
    mount();
    act(() => library.toggleWatchLater("a"));
    expect(library.state.watchLater).toEqual([{ id: "a", at: 1000 }]);
  });
});

describe("useLibrarySelector", () => {
  // Counts the renders of readers of single slices beside a full reader.
  function mountReaders(ids: string[]) {
    const renders = new Map<string, number>();
    const seen = new Map<string, boolean>();
    function SavedReader({ id }: { id: string }) {
      const saved = useLibrarySelector((l) => hasEntry(l.saved, id));
      renders.set(id, (renders.get(id) ?? 0) + 1);
      seen.set(id, saved);
      return null;
    }
    let actions: ReturnType<typeof useLibraryActions> | undefined;
    function ActionsOnly() {
      actions = useLibraryActions();
      renders.set("actions", (renders.get("actions") ?? 0) + 1);
      return null;
    }
    render(
      <LibraryProvider>
        <Probe />
        <ActionsOnly />
        {ids.map((id) => (
          <SavedReader key={id} id={id} />
        ))}
      </LibraryProvider>,
    );
    return { renders, seen, actions: () => actions! };
  }

  it("re-renders only the readers whose slice changed", () => {
    const { renders, seen, actions } = mountReaders(["a", "b", "c"]);
    const before = new Map(renders);
    act(() => actions().toggleSaved("b"));
    expect(seen.get("b")).toBe(true);
    expect(renders.get("b")).toBe(before.get("b")! + 1);
    expect(renders.get("a")).toBe(before.get("a"));
    expect(renders.get("c")).toBe(before.get("c"));
    expect(renders.get("actions")).toBe(before.get("actions"));
    // A change of another list leaves every saved reader alone.
    const mid = new Map(renders);
    act(() => actions().setProgress("a", 30, 100));
    for (const id of ["a", "b", "c"]) expect(renders.get(id)).toBe(mid.get(id));
    expect(library.state.progress).toHaveLength(1);
  });

  it("gives the same operations as useLibrary, which build on each other within one event", () => {
    const { actions } = mountReaders([]);
    act(() => {
      actions().recordWatch("x");
      actions().setProgress("x", 40, 100);
      library.toggleSaved("x");
    });
    expect(library.state.history.map((e) => e.id)).toEqual(["x"]);
    expect(library.state.progress.map((e) => e.id)).toEqual(["x"]);
    expect(library.state.saved.map((e) => e.id)).toEqual(["x"]);
  });

  it("keeps an equal slice by the given test", () => {
    let value: string[] = [];
    let renders = 0;
    function Ids() {
      value = useLibrarySelector(
        (l) => l.saved.map((e) => e.id),
        (a, b) => a.length === b.length && a.every((id, i) => id === b[i]),
      );
      renders++;
      return null;
    }
    render(
      <LibraryProvider>
        <Probe />
        <Ids />
      </LibraryProvider>,
    );
    const first = value;
    const count = renders;
    act(() => library.toggleWatchLater("w"));
    expect(value).toBe(first);
    expect(renders).toBe(count);
    act(() => library.toggleSaved("s"));
    expect(value).toEqual(["s"]);
  });
});
