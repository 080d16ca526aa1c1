// Whether the feedback dialog is open, and what it was opened with.
import { createStore, useStore } from "../../kit/store";
import type { FeedbackKind } from "./submitFeedback";

export interface FeedbackDialogState {
  kind: FeedbackKind;
  url: string;
  /** The channel the request is about; carried along, not shown. */
  channelTitle?: string;
}

export interface FeedbackOptions {
  kind?: FeedbackKind;
  url?: string;
  channelTitle?: string;
}

const store = createStore<FeedbackDialogState | null>(null);

export function openFeedback({ kind = "add", url = "", channelTitle }: FeedbackOptions = {}): void {
  store.set(channelTitle === undefined ? { kind, url } : { kind, url, channelTitle });
}

export function closeFeedback(): void {
  store.set(null);
}

/** The open dialog's state, or null while it is closed. */
export function useFeedbackDialog(): FeedbackDialogState | null {
  return useStore(store);
}
