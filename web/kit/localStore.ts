// A module store over a value kept in local storage. Clearing all local data
// puts `cleared(value)` in its place, so the next change does not write the
// old value back. It listens for the clear only while someone subscribes; a
// clear while no one does is caught up with on the next read or change.
import { onStorageCleared, storageClears } from "./storage";
import { createStore, type Store } from "./store";

export function createLocalStore<T>(initial: T, cleared: (value: T) => T): Store<T> {
  let seen = storageClears();
  const store = createStore(initial, () => {
    catchUp();
    return onStorageCleared(clear);
  });
  function clear(): void {
    seen = storageClears();
    store.set(cleared(store.get()));
  }
  function catchUp(): void {
    if (seen !== storageClears()) clear();
  }
  return {
    get() {
      catchUp();
      return store.get();
    },
    set(next) {
      catchUp();
      store.set(next);
    },
    subscribe: store.subscribe,
  };
}
