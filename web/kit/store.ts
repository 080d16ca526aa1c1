// A tiny subscribable value: the base of the module stores, read in
// components with useSyncExternalStore.
import { useRef, useSyncExternalStore } from "react";

export interface Store<T> {
  get(): T;
  /** Replaces the value and tells every listener; the same value tells no one. */
  set(next: T): void;
  subscribe(listener: () => void): () => void;
}

/**
 * `watch`, when given, runs when the first listener subscribes and what it
 * returns after the last one has left: a store that follows something outside
 * (a DOM event, a media query) listens to it only while someone listens to the store.
 */
export function createStore<T>(initial: T, watch?: () => () => void): Store<T> {
  let value = initial;
  const listeners = new Set<() => void>();
  let unwatch: (() => void) | null = null;
  return {
    get: () => value,
    set(next) {
      if (Object.is(next, value)) return;
      value = next;
      for (const listener of [...listeners]) listener();
    },
    subscribe(listener) {
      if (listeners.size === 0 && watch) unwatch = watch();
      listeners.add(listener);
      return () => {
        if (!listeners.delete(listener) || listeners.size > 0) return;
        unwatch?.();
        unwatch = null;
      };
    },
  };
}

export function useStore<T>(store: Store<T>): T {
  return useSyncExternalStore(store.subscribe, store.get, store.get);
}

/**
 * One part of a store's value: the caller re-renders only when that part
 * changes, by `isEqual` or, by default, by identity.
 */
export function useStoreSelector<T, S>(store: Store<T>, select: (value: T) => S, isEqual: (a: S, b: S) => boolean = Object.is): S {
  const last = useRef<{ value: T; select: (value: T) => S; selected: S } | null>(null);
  const snapshot = () => {
    const value = store.get();
    const previous = last.current;
    if (previous && previous.value === value && previous.select === select) return previous.selected;
    const fresh = select(value);
    // An equal part keeps the previous one, so React sees no change.
    const selected = previous && isEqual(previous.selected, fresh) ? previous.selected : fresh;
    last.current = { value, select, selected };
    return selected;
  };
  return useSyncExternalStore(store.subscribe, snapshot, snapshot);
}
