// The rules of the feedback form, apart from its markup.
import { ApiError } from "../apiError";
import { isChannelUrl } from "./isChannelUrl";
import type { FeedbackFields, FeedbackKind } from "./submitFeedback";

export const COMMENT_MIN_LENGTH = 3;

export interface FeedbackValidity {
  urlInvalid: boolean;
  commentInvalid: boolean;
}

/** A channel request needs a channel link; anything else needs a link or a few words. */
export function feedbackValidity({ kind, url, comment }: FeedbackFields): FeedbackValidity {
  const link = url.trim();
  if (kind !== "other") return { urlInvalid: link === "" || !isChannelUrl(link), commentInvalid: false };
  return { urlInvalid: false, commentInvalid: [...comment.trim()].length < COMMENT_MIN_LENGTH && link === "" };
}

/** The translation key of a failed send; the server's own words are never shown. */
export function feedbackErrorKey(error: unknown): string {
  const code = error instanceof ApiError ? error.code : "";
  switch (code) {
    case "too_many_requests":
      return "request.tooMany";
    case "invalid_channel_url":
    case "channel_not_found":
      return "request.badUrl";
    case "demo":
      return "request.demo";
    default:
      return "request.failed";
  }
}

/** The title and hint keys of the result view. */
export function feedbackResultKeys(result: string, kind: FeedbackKind): { title: string; hint: string } {
  if (result === "exists") return { title: "request.exists", hint: "request.existsHint" };
  return { title: "request.thanks", hint: kind === "remove" ? "request.thanksRemove" : "request.thanksHint" };
}
