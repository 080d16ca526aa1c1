// A matchMedia stand-in whose queries the test switches by hand.
import { vi } from "vitest";

export interface FakeMedia {
  /** Sets a query's result and tells its listeners. */
  set(query: string, matches: boolean): void;
  listenerCount(query: string): number;
}

export function installMatchMedia(initial: Record<string, boolean> = {}): FakeMedia {
  const results = new Map(Object.entries(initial));
  const listeners = new Map<string, Set<() => void>>();
  const listenersOf = (query: string) => {
    let set = listeners.get(query);
    if (!set) listeners.set(query, (set = new Set()));
    return set;
  };
  vi.stubGlobal("matchMedia", (query: string) => ({
    media: query,
    get matches() {
      return results.get(query) ?? false;
    },
    addEventListener: (_type: string, listener: () => void) => listenersOf(query).add(listener),
    removeEventListener: (_type: string, listener: () => void) => listenersOf(query).delete(listener),
  }));
  return {
    set(query, matches) {
      results.set(query, matches);
      for (const listener of [...listenersOf(query)]) listener();
    },
    listenerCount: (query) => listenersOf(query).size,
  };
}
