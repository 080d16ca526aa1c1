// The two notifiers' states in local storage: JSON of the record, or null
// while the notifier is off.
import { readStored, writeStored } from "../shell/kit/storage";
import { normalizeNotifyState, type NotifyState } from "./notifyState";

export const FAVORITES_STATE_KEY = "notify.v1";
export const FOLLOWS_STATE_KEY = "notify.tags.v1";

export function readNotifyState(key: string): NotifyState | null {
  return normalizeNotifyState(readStored(key, null));
}

export function writeNotifyState(key: string, state: NotifyState): void {
  writeStored(key, state);
}

/**
 * Marks the notifier off. A key that holds nothing is left absent, so that
 * after all local data was cleared no notifier key comes back.
 */
export function forgetNotifyState(key: string): void {
  if (readStored(key, null) !== null) writeStored(key, null);
}
