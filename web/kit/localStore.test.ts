import { afterEach, describe, expect, it, vi } from "vitest";
import { createLocalStore } from "./localStore";
import { clearStored, STORAGE_CLEARED_EVENT } from "./storage";
import { createStore } from "./store";

afterEach(() => vi.restoreAllMocks());

/** How many listeners for the clear the page holds now, as far as this test added and removed them. */
function clearListeners() {
  const added = vi.spyOn(window, "addEventListener");
  const removed = vi.spyOn(window, "removeEventListener");
  const count = (spy: typeof added) => spy.mock.calls.filter(([type]) => type === STORAGE_CLEARED_EVENT).length;
  return () => count(added) - count(removed);
}

describe("createStore with a watch", () => {
  it("starts watching at the first subscriber and stops after the last", () => {
    const events: string[] = [];
    const store = createStore(0, () => {
      events.push("watch");
      return () => events.push("stop");
    });
    expect(events).toEqual([]);
    const first = store.subscribe(() => {});
    const second = store.subscribe(() => {});
    first();
    first();
    expect(events).toEqual(["watch"]);
    second();
    expect(events).toEqual(["watch", "stop"]);
    store.subscribe(() => {})();
    expect(events).toEqual(["watch", "stop", "watch", "stop"]);
  });
});

describe("createLocalStore", () => {
  it("listens for a clear only while subscribed, and a clear then empties it and tells the subscribers", () => {
    const listening = clearListeners();
    const store = createLocalStore(["kept"], () => []);
    expect(listening()).toBe(0);
    const told = vi.fn();
    const stop = store.subscribe(told);
    expect(listening()).toBe(1);
    clearStored();
    expect(store.get()).toEqual([]);
    expect(told).toHaveBeenCalledTimes(1);
    stop();
    expect(listening()).toBe(0);
  });

  it("catches up with a clear made while no one listened, on the next read or change", () => {
    const read = createLocalStore({ on: true, other: 1 }, (value) => ({ ...value, on: false }));
    const changed = createLocalStore(["old"], () => []);
    clearStored();
    expect(read.get()).toEqual({ on: false, other: 1 });
    changed.set([...changed.get(), "new"]);
    expect(changed.get()).toEqual(["new"]);
    // Caught up once: later values stay.
    read.set({ on: true, other: 2 });
    expect(read.get()).toEqual({ on: true, other: 2 });
  });

  it("catches up when the first subscriber comes, so it sees the cleared value", () => {
    const store = createLocalStore("stored", () => "");
    clearStored();
    const told = vi.fn();
    store.subscribe(told)();
    expect(store.get()).toBe("");
    expect(told).not.toHaveBeenCalled();
  });
});
