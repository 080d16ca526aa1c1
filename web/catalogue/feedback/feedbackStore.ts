// Whether the feedback dialog is open, and what it was opened with.
import { createStore, useStore } from "../../kit/store";
import { isChannelUrl } from "./isChannelUrl";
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

/** Opens the dialog. A link that is no channel link (a demo channel's is YouTube's main page) is left out: the form would refuse it. */
export function openFeedback({ kind = "add", url = "", channelTitle }: FeedbackOptions = {}): void {
  const link = isChannelUrl(url) ? url : "";
  store.set(channelTitle === undefined ? { kind, url: link } : { kind, url: link, channelTitle });
}

export function closeFeedback(): void {
  store.set(null);
}

/** The open dialog's state, or null while it is closed. */
export function useFeedbackDialog(): FeedbackDialogState | null {
  return useStore(store);
}
