// Catalogue data in the real program: the fixture program's catalogue API is
// a fixture server on loopback, reached through the web view under the
// content-security policy; another loopback server, which the policy does
// not list, is never reached.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { startCatalogueServer } from "../fixtures/catalogue-server.mjs";
import { API_PORT, inPage, openConsented, programForSuite, textsOf, waitFor } from "./harness.mjs";

const HOME_SHELVES = [
  "/v1/videos?languages=uk%2Cund&upcoming=0&type=video&limit=14",
  "/v1/videos?languages=uk%2Cund&category=sermons&upcoming=0&type=video&limit=14",
  "/v1/videos?languages=uk%2Cund&category=sabbath-school&upcoming=0&type=video&limit=14",
  "/v1/videos?languages=uk%2Cund&category=interviews&upcoming=0&type=video&limit=14",
  "/v1/videos?languages=uk%2Cund&category=bible-study&upcoming=0&type=video&limit=14",
  "/v1/videos?languages=uk%2Cund&type=upcoming&limit=14",
  "/v1/videos?languages=uk%2Cund&upcoming=0&type=shorts&limit=14",
];

const videoRequests = (server) => server.requests.filter((request) => request.path === "/v1/videos");

const showsText = (browser, selector, text, timeout) =>
  waitFor(async () => (await textsOf(browser, selector)).includes(text), { what: `"${text}"`, timeout });

describe("catalogue data in the program", () => {
  let api;
  let unlisted;

  before(async () => {
    api = await startCatalogueServer({ port: API_PORT });
    unlisted = await startCatalogueServer();
  });
  after(async () => {
    await api?.close();
    await unlisted?.close();
  });
  // Ukrainian content only; the page starts again with a clean request log.
  const app = programForSuite({
    ready: ({ browser }) =>
      openConsented(browser, { settings: { uiLanguage: "en", contentLanguages: ["uk"] }, beforeLoad: () => api.reset() }),
  });

  it("shows the home page's cards from the catalogue API, which saw exactly the client's requests", async () => {
    const { browser } = app;
    await showsText(browser, "main section h2", "Random find");
    await waitFor(() => videoRequests(api).length >= HOME_SHELVES.length, { what: "every shelf's request" });
    assert.deepEqual(videoRequests(api).map((request) => request.url).sort(), [...HOME_SHELVES].sort());
    for (const request of api.requests) {
      assert.equal(request.method, "GET", request.url);
      assert.equal(request.headers.origin, "app://localhost", request.url);
      assert.equal(request.headers.accept, "application/json", request.url);
    }

    // The shelf of new videos holds the server's answer to its query, in its order.
    const answer = await (await fetch(api.origin + HOME_SHELVES[0])).json();
    const cards = await browser.execute(() => {
      const shelf = [...document.querySelectorAll("main section")].find((section) =>
        section.querySelector("h2")?.textContent.trim() === "New videos");
      return [...shelf.querySelectorAll("article")].map((card) =>
        card.querySelector("a").getAttribute("href").replace("#/watch/", ""));
    });
    assert.equal(answer.items.length, 14);
    assert.deepEqual(cards, answer.items.map((video) => video.id));
  });

  it("fails a request to a loopback host the policy does not list like a network error, reaching nothing", async () => {
    const { browser } = app;
    // A fetch of its own: refused before it leaves, with a report for connect-src.
    const { value } = await inPage(browser, async (origin) => {
      const violations = [];
      const record = (event) => violations.push({ directive: event.effectiveDirective, blocked: event.blockedURI });
      document.addEventListener("securitypolicyviolation", record);
      // The report is queued as a task of its own.
      const reported = new Promise((resolve) => document.addEventListener("securitypolicyviolation", resolve, { once: true }));
      let outcome;
      try {
        outcome = `answered ${(await fetch(origin + "/v1/channels")).status}`;
      } catch (error) {
        outcome = error.name;
      }
      await reported;
      document.removeEventListener("securitypolicyviolation", record);
      return { outcome, violations };
    }, unlisted.origin);
    assert.equal(value.outcome, "TypeError");
    assert.deepEqual(value.violations, [{ directive: "connect-src", blocked: `${unlisted.origin}/v1/channels` }]);

    // The client's own requests: the listed API sends them on to the other
    // host, and the page shows its load error instead of data.
    api.reset();
    api.fault({ path: "/v1/videos", fault: { kind: "redirect", to: unlisted.origin } });
    await browser.execute(() => {
      window.__violations = [];
      document.addEventListener("securitypolicyviolation", (event) =>
        window.__violations.push({ directive: event.effectiveDirective, blocked: event.blockedURI }));
    });
    await browser.$("aside").$("a=New videos").click();
    // Shown after the client's two retries (1 s and 2 s apart).
    await showsText(browser, "main h2", "Couldn't load the data", 15_000);
    assert.equal(await browser.execute(() => document.querySelectorAll("main article").length), 0, "no cards");

    // Each of the page's queries was tried three times, as after any failed request.
    const attempts = videoRequests(api).map((request) => api.origin + request.url);
    assert.ok(attempts.length > 0);
    for (const url of new Set(attempts)) assert.equal(attempts.filter((attempt) => attempt === url).length, 3, url);
    // One report for each: it names the request as the page made it, since
    // where a redirect leads stays hidden from the page.
    const violations = await browser.execute(() => window.__violations);
    assert.deepEqual(violations.map(({ directive, blocked }) => `${directive} ${blocked}`).sort(),
      attempts.map((url) => `connect-src ${url}`).sort());
    assert.deepEqual(unlisted.requests, [], "the unlisted host saw nothing");
  });
});
