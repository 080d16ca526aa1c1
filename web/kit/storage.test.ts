import { afterEach, describe, expect, it, vi } from "vitest";
import { clearStored, readStored, readStoredText, STORAGE_CLEARED_EVENT, writeStored, writeStoredText } from "./storage";

/** Makes every call of local storage throw, as a locked-down web view does. */
function breakStorage() {
  for (const method of ["getItem", "setItem", "removeItem", "key", "clear"] as const) {
    vi.spyOn(Storage.prototype, method).mockImplementation(() => {
      throw new DOMException("denied", "SecurityError");
    });
  }
  vi.spyOn(Storage.prototype, "length", "get").mockImplementation(() => {
    throw new DOMException("denied", "SecurityError");
  });
}

function countClearedEvents() {
  const seen = vi.fn();
  window.addEventListener(STORAGE_CLEARED_EVENT, seen);
  return { seen, stop: () => window.removeEventListener(STORAGE_CLEARED_EVENT, seen) };
}

afterEach(() => vi.restoreAllMocks());

describe("readStored / writeStored", () => {
  it("round-trips JSON under the vm. prefix", () => {
    expect(writeStored("library.v1", { saved: [{ id: "a", at: 1 }] })).toBe(true);
    expect(localStorage.getItem("vm.library.v1")).toBe('{"saved":[{"id":"a","at":1}]}');
    expect(readStored("library.v1", null)).toEqual({ saved: [{ id: "a", at: 1 }] });
  });

  it.each([
    ["absent", undefined, "fallback"],
    ["not JSON", "{oops", "fallback"],
    ["JSON null", "null", null],
    ["JSON false", "false", false],
    ["a JSON text", '"dark"', "dark"],
  ])("a value that is %s", (_name, stored, want) => {
    if (stored !== undefined) localStorage.setItem("vm.key", stored);
    expect(readStored("key", "fallback")).toBe(want);
  });

  it("leaves a value it cannot parse in place", () => {
    localStorage.setItem("vm.key", "{oops");
    readStored("key", {});
    expect(localStorage.getItem("vm.key")).toBe("{oops");
  });

  it("gives the fallback and drops writes when storage throws", () => {
    breakStorage();
    expect(readStored("key", 7)).toBe(7);
    expect(writeStored("key", 1)).toBe(false);
  });

  it("drops a write when storage is full and keeps the old value", () => {
    writeStored("key", "old");
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new DOMException("full", "QuotaExceededError");
    });
    expect(writeStored("key", "new")).toBe(false);
    expect(readStored("key")).toBe("old");
  });
});

describe("clearStored", () => {
  it("removes every vm. key, keeps the others and announces it once", () => {
    for (const key of ["vm.settings.v1", "vm.library.v1", "vm.playbackRate", "vm.", "other", "vmx", "VM.upper"]) {
      localStorage.setItem(key, "1");
    }
    const events = countClearedEvents();
    clearStored();
    events.stop();
    expect(Object.keys(localStorage).sort()).toEqual(["VM.upper", "other", "vmx"]);
    expect(events.seen).toHaveBeenCalledTimes(1);
  });

  it("announces the clearing even when storage throws", () => {
    breakStorage();
    const events = countClearedEvents();
    expect(() => clearStored()).not.toThrow();
    events.stop();
    expect(events.seen).toHaveBeenCalledTimes(1);
  });
});

describe("readStoredText / writeStoredText", () => {
  it("keeps plain text, not JSON, under the vm. prefix", () => {
    writeStoredText("feed.showUpcoming", "0");
    expect(localStorage.getItem("vm.feed.showUpcoming")).toBe("0");
    expect(readStoredText("feed.showUpcoming")).toBe("0");
    expect(readStoredText("absent")).toBeNull();
  });

  it("reads null and drops writes when storage throws", () => {
    breakStorage();
    expect(readStoredText("key")).toBeNull();
    expect(() => writeStoredText("key", "1")).not.toThrow();
  });
});
