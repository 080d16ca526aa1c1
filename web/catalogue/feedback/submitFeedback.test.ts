// @vitest-environment node
// The POST of feedback against the fixture catalogue API on loopback.
import { afterAll, afterEach, beforeAll, describe, expect, test, vi } from "vitest";
import { FEEDBACK_TRIGGERS, startCatalogueServer, type CatalogueServer } from "../../../tests/fixtures/catalogue-api/server";
import { ApiError } from "../apiError";
import { postFeedback, type FeedbackRequest } from "./submitFeedback";

let server: CatalogueServer;
beforeAll(async () => {
  server = await startCatalogueServer();
});
afterEach(() => server.reset());
afterAll(() => server.close());

const request = (patch: Partial<FeedbackRequest> = {}): FeedbackRequest => ({ kind: "other", url: "", comment: "Hello there", contact: "", ...patch });

async function failureOf(work: Promise<unknown>) {
  const error = await work.then(
    () => expect.fail("expected a failure"),
    (reason: unknown) => reason,
  );
  expect(error).toBeInstanceOf(ApiError);
  const { status, code, message } = error as ApiError;
  return { status, code, message };
}

describe("postFeedback", () => {
  test("posts the request as JSON, fields in order, and answers the result", async () => {
    const sent = request({ kind: "add", url: "@church", comment: "", contact: "me", language: "en" });
    expect(await postFeedback(server.origin, sent)).toEqual({ result: "received" });
    expect(server.requests).toHaveLength(1);
    const [recorded] = server.requests;
    expect(recorded).toMatchObject({ method: "POST", url: "/v1/requests", rawBody: '{"kind":"add","url":"@church","comment":"","contact":"me","language":"en"}' });
    expect(recorded!.headers).toMatchObject({ accept: "application/json", "content-type": "application/json" });
  });

  test("answers the result as it came: exists", async () => {
    expect(await postFeedback(server.origin, request({ comment: FEEDBACK_TRIGGERS.exists }))).toEqual({ result: "exists" });
  });

  test.each([
    ["too many requests", FEEDBACK_TRIGGERS.tooMany, { status: 429, code: "too_many_requests", message: "Daily limit reached" }],
    ["an invalid channel link", FEEDBACK_TRIGGERS.invalidChannelUrl, { status: 422, code: "invalid_channel_url", message: "Not a channel link" }],
    ["a channel not found", FEEDBACK_TRIGGERS.channelNotFound, { status: 422, code: "channel_not_found", message: "No such channel" }],
    ["a server error", FEEDBACK_TRIGGERS.serverError, { status: 500, code: "internal", message: "Database unavailable" }],
    ["a success that is not JSON", FEEDBACK_TRIGGERS.notJson, { status: 200, code: "http_error", message: "HTTP 200" }],
    ["a success with a null body", FEEDBACK_TRIGGERS.nullBody, { status: 200, code: "http_error", message: "HTTP 200" }],
    ["a success without a result", FEEDBACK_TRIGGERS.noResult, { status: 200, code: "invalid_response" }],
  ])("fails on %s", async (_name, comment, want) => {
    expect(await failureOf(postFeedback(server.origin, request({ comment })))).toMatchObject(want);
  });

  test.each([
    ["an empty result", { result: "" }],
    ["a result that is not text", { result: 1 }],
    ["a list", [{ result: "received" }]],
  ])("fails on a success with %s", async (_name, body) => {
    server.fault({ path: "/v1/requests", fault: { kind: "json", body } });
    expect(await failureOf(postFeedback(server.origin, request()))).toMatchObject({ status: 200, code: "invalid_response" });
  });

  test("an error status without a body", async () => {
    server.fault({ path: "/v1/requests", fault: { kind: "error", status: 503 } });
    expect(await failureOf(postFeedback(server.origin, request()))).toEqual({ status: 503, code: "http_error", message: "HTTP 503" });
  });

  test("without an API: the demo refusal, and nothing is sent", async () => {
    expect(await failureOf(postFeedback("", request()))).toEqual({ status: 0, code: "demo", message: "Демонстраційний режим" });
    expect(server.requests).toHaveLength(0);
  });

  test("a refused connection", async () => {
    const closed = await startCatalogueServer();
    await closed.close();
    expect(await failureOf(postFeedback(closed.origin, request()))).toEqual({ status: 0, code: "network", message: "Немає з'єднання із сервером" });
  });

  test("no answer within 20 s", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    try {
      server.fault({ path: "/v1/requests", fault: { kind: "hang" } });
      let settled = false;
      const result = failureOf(postFeedback(server.origin, request())).finally(() => (settled = true));
      // Wait for the request on the real clock; vi.waitFor would move the fake one.
      while (server.requests.length === 0) await new Promise((resolve) => setImmediate(resolve));
      await vi.advanceTimersByTimeAsync(19_999);
      expect(settled).toBe(false);
      await vi.advanceTimersByTimeAsync(1);
      expect(await result).toMatchObject({ status: 0, code: "network" });
    } finally {
      vi.useRealTimers();
    }
  });
});
