// The one way to keep values in the web view's local storage: JSON text under
// "vm." + a logical key. Storage that is missing, full or throwing never
// reaches the caller: reads give the fallback, writes are dropped.

export const STORAGE_PREFIX = "vm.";

/** Sent on `window` after `clearStored`, whether or not the removal worked. */
export const STORAGE_CLEARED_EVENT = "vm:storage-cleared";

/**
 * The parsed value under the key, or `fallback` when it is absent or cannot be
 * read or parsed. The value is whatever was stored: callers check its shape.
 */
export function readStored(key: string, fallback: unknown = null): unknown {
  try {
    const text = localStorage.getItem(STORAGE_PREFIX + key);
    return text === null ? fallback : (JSON.parse(text) as unknown);
  } catch {
    return fallback;
  }
}

/** Stores the value's JSON text; false when it could not be stored (any error is swallowed). */
export function writeStored(key: string, value: unknown): boolean {
  try {
    localStorage.setItem(STORAGE_PREFIX + key, JSON.stringify(value));
    return true;
  } catch {
    // Full or unavailable: the value in memory stays and is written next time.
    return false;
  }
}

let clears = 0;

/** How many times this page has cleared local data: a store that was not listening compares it. */
export function storageClears(): number {
  return clears;
}

/** Calls `listener` after every `clearStored` of this page; returns the remover. */
export function onStorageCleared(listener: () => void): () => void {
  window.addEventListener(STORAGE_CLEARED_EVENT, listener);
  return () => window.removeEventListener(STORAGE_CLEARED_EVENT, listener);
}

/** Removes every "vm." key (others stay), then announces it. */
export function clearStored(): void {
  try {
    const keys: string[] = [];
    for (let index = 0; index < localStorage.length; index++) {
      const key = localStorage.key(index);
      if (key?.startsWith(STORAGE_PREFIX)) keys.push(key);
    }
    for (const key of keys) localStorage.removeItem(key);
  } catch {
    // What could not be removed stays; the announcement still goes out.
  }
  clears += 1;
  window.dispatchEvent(new Event(STORAGE_CLEARED_EVENT));
}

/**
 * The plain text under "vm." + key, or null when it is absent or storage
 * cannot be read. For the small preferences kept as plain text, not JSON.
 */
export function readStoredText(key: string): string | null {
  try {
    return localStorage.getItem(STORAGE_PREFIX + key);
  } catch {
    return null;
  }
}

/** Stores plain text under "vm." + key; any error is ignored. */
export function writeStoredText(key: string, text: string): void {
  try {
    localStorage.setItem(STORAGE_PREFIX + key, text);
  } catch {
    // Full or unavailable: the value in memory stays for this visit.
  }
}
