// The two notifiers' states in local storage: JSON of the record, or null
// while the notifier is off.
import { readStored, writeStored } from "../kit/storage";
import { normalizeNotifyState, type NotifyState } from "./notifyState";

export const FAVORITES_STATE_KEY = "notify.v1";
export const FOLLOWS_STATE_KEY = "notify.tags.v1";

export function readNotifyState(key: string): NotifyState | null {
  return normalizeNotifyState(readStored(key, null));
}

/** Null marks the notifier off: its next first run only records. */
export function writeNotifyState(key: string, state: NotifyState | null): void {
  writeStored(key, state);
}
