// Feedback and channel requests, posted to the catalogue API for its editors.
import { ApiError } from "../apiError";
import { apiFetch, failedAnswer, nonEmptyText } from "../httpCatalogue";
import { isJsonObject } from "../recordReaders";
import { serviceConfig } from "../serviceConfig";

export const FEEDBACK_KINDS = ["add", "remove", "other"] as const;
export type FeedbackKind = (typeof FEEDBACK_KINDS)[number];

export const COMMENT_MAX_LENGTH = 1000;
export const CONTACT_MAX_LENGTH = 200;
export const FEEDBACK_TIMEOUT_MS = 20_000;

/** The body of the POST; the fields go out in this order. */
export interface FeedbackRequest {
  kind: FeedbackKind;
  url: string;
  comment: string;
  contact: string;
  language?: "uk" | "ru" | "en";
}

/** "exists": the suggested channel is in the catalogue already; any other result: accepted. */
export interface FeedbackResponse {
  result: string;
}

export interface FeedbackFields {
  kind: FeedbackKind;
  url: string;
  comment: string;
  contact: string;
}

const REQUEST_LANGUAGES = new Set(["uk", "ru", "en"]);

/** The request of the typed fields: trimmed, cut to their limits, with the interface language when it is one of ours. */
export function feedbackRequest({ kind, url, comment, contact }: FeedbackFields, uiLanguage: string): FeedbackRequest {
  const request: FeedbackRequest = {
    kind,
    url: url.trim(),
    comment: comment.trim().slice(0, COMMENT_MAX_LENGTH),
    contact: contact.trim().slice(0, CONTACT_MAX_LENGTH),
  };
  const language = uiLanguage.slice(0, 2);
  if (REQUEST_LANGUAGES.has(language)) request.language = language as FeedbackRequest["language"];
  return request;
}

const DEMO_MESSAGE = "Демонстраційний режим";
const NETWORK_MESSAGE = "Немає з'єднання із сервером";
const BAD_ANSWER_MESSAGE = "Несподівана відповідь сервера";

/**
 * Sends one request to the API at `apiUrl`. Fails with ApiError: "demo"
 * without an API (nothing is sent), "network" without an answer within 20 s,
 * the server's code (or "http_error") for a status outside 2xx or a body
 * that is not JSON, "invalid_response" for an answer without its result.
 */
export async function postFeedback(apiUrl: string, request: FeedbackRequest): Promise<FeedbackResponse> {
  if (apiUrl === "") throw new ApiError(0, "demo", DEMO_MESSAGE);
  const { status, body } = await apiFetch(apiUrl, {
    path: "/v1/requests",
    json: request,
    timeoutMs: FEEDBACK_TIMEOUT_MS,
    networkMessage: NETWORK_MESSAGE,
  });
  if (status < 200 || status > 299 || body === undefined || body === null) throw failedAnswer(status, body);
  // An answer that does not say what became of the request is not taken as accepted.
  if (!isJsonObject(body) || !nonEmptyText(body.result)) throw new ApiError(status, "invalid_response", BAD_ANSWER_MESSAGE);
  return { result: body.result };
}

export function submitFeedback(request: FeedbackRequest): Promise<FeedbackResponse> {
  return postFeedback(serviceConfig.apiUrl, request);
}
