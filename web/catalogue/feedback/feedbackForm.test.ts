// @vitest-environment node
import { describe, expect, it } from "vitest";
import { ApiError } from "../apiError";
import { feedbackErrorKey, feedbackResultKeys, feedbackValidity } from "./feedbackForm";
import { feedbackRequest, type FeedbackFields } from "./submitFeedback";

const fields = (patch: Partial<FeedbackFields>): FeedbackFields => ({ kind: "add", url: "", comment: "", contact: "", ...patch });

describe("feedbackValidity", () => {
  it.each([
    ["add without a link", fields({}), { urlInvalid: true, commentInvalid: false }],
    ["add with a blank link", fields({ url: "  " }), { urlInvalid: true, commentInvalid: false }],
    ["add with a link that is not a channel", fields({ url: "https://youtu.be/x" }), { urlInvalid: true, commentInvalid: false }],
    ["add with a channel link and no comment", fields({ url: " @church " }), { urlInvalid: false, commentInvalid: false }],
    ["remove without a link", fields({ kind: "remove", comment: "please" }), { urlInvalid: true, commentInvalid: false }],
    ["other with a two-character comment and no link", fields({ kind: "other", comment: " ab " }), { urlInvalid: false, commentInvalid: true }],
    ["other with a three-character comment", fields({ kind: "other", comment: "abc" }), { urlInvalid: false, commentInvalid: false }],
    ["other with three letters outside the basic plane", fields({ kind: "other", comment: "😀😀😀" }), { urlInvalid: false, commentInvalid: false }],
    ["other with any link and no comment", fields({ kind: "other", url: "not a link" }), { urlInvalid: false, commentInvalid: false }],
  ])("%s", (_name, value, want) => {
    expect(feedbackValidity(value)).toEqual(want);
  });
});

describe("feedbackRequest", () => {
  it("trims every field, keeps the order of the fields and adds a known interface language", () => {
    const request = feedbackRequest(fields({ kind: "remove", url: " @church ", comment: "\n why \n", contact: " me@example.test " }), "ru");
    expect(JSON.stringify(request)).toBe('{"kind":"remove","url":"@church","comment":"why","contact":"me@example.test","language":"ru"}');
  });

  it.each([
    ["uk", "uk"],
    ["en-GB", "en"],
    ["de", undefined],
    ["", undefined],
  ])("the interface language %j sends %j", (ui, want) => {
    expect(feedbackRequest(fields({}), ui).language).toBe(want);
    expect("language" in feedbackRequest(fields({}), ui)).toBe(want !== undefined);
  });

  it("cuts the comment at 1000 characters and the contact at 200", () => {
    const request = feedbackRequest(fields({ comment: "c".repeat(1500), contact: "k".repeat(300) }), "en");
    expect([request.comment.length, request.contact.length]).toEqual([1000, 200]);
  });
});

describe("feedbackErrorKey", () => {
  it.each([
    [new ApiError(429, "too_many_requests", "limit"), "request.tooMany"],
    [new ApiError(422, "invalid_channel_url", "bad"), "request.badUrl"],
    [new ApiError(404, "channel_not_found", "none"), "request.badUrl"],
    [new ApiError(0, "demo", "demo"), "request.demo"],
    [new ApiError(0, "network", "offline"), "request.failed"],
    [new ApiError(500, "http_error", "HTTP 500"), "request.failed"],
    [new ApiError(400, "something_new", "?"), "request.failed"],
    [new TypeError("boom"), "request.failed"],
  ])("%o → %s", (error, want) => {
    expect(feedbackErrorKey(error)).toBe(want);
  });
});

describe("feedbackResultKeys", () => {
  it.each([
    ["exists", "remove", { title: "request.exists", hint: "request.existsHint" }],
    ["exists", "other", { title: "request.exists", hint: "request.existsHint" }],
    ["received", "add", { title: "request.thanks", hint: "request.thanksHint" }],
    ["queued", "other", { title: "request.thanks", hint: "request.thanksHint" }],
    ["received", "remove", { title: "request.thanks", hint: "request.thanksRemove" }],
  ] as const)("%s for %s", (result, kind, want) => {
    expect(feedbackResultKeys(result, kind)).toEqual(want);
  });
});
