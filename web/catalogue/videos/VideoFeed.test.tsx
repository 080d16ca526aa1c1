// The feed with the real providers and the HTTP client against the fixture
// catalogue API (60 videos; two of them scheduled, in 2 and 26 hours).
import { screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterAll, afterEach, describe, expect, it, vi } from "vitest";
import type { CatalogueServer } from "../../../tests/fixtures/catalogue-api/server";
import { APP_SCROLLER_ID } from "../../kit/ids";
import { renderWithProviders } from "../../testing/providers";
import type { VideoQuery } from "../records";
import { VideoFeed, type VideoFeedProps } from "./VideoFeed";

const fixture = vi.hoisted(() => ({ server: undefined as unknown as CatalogueServer }));

vi.mock("../catalogue", async () => {
  const { startCatalogueServer } = await import("../../../tests/fixtures/catalogue-api/server");
  const { createHttpCatalogue } = await import("../httpCatalogue");
  fixture.server = await startCatalogueServer();
  return { catalogue: createHttpCatalogue(fixture.server.origin) };
});

const server = () => fixture.server;
const urls = () => server().requests.map((request) => decodeURIComponent(request.url));
afterEach(() => server().reset());
afterAll(() => server().close());

const ALL_LANGUAGES = { uiLanguage: "en", contentLanguages: ["uk", "ru", "en"] };
const LANGUAGES = ["uk", "ru", "en", "und"];
const ids = () => screen.queryAllByRole("article").map((card) => within(card).getAllByRole("link")[0]!.getAttribute("href")!.slice("#/watch/".length));
const allIds = () => server().data.videos.map((video) => video.id);

function renderFeed(props: Partial<VideoFeedProps> & { query: VideoQuery }, { scroller = false, library }: { scroller?: boolean; library?: Record<string, unknown> } = {}) {
  const feed = <VideoFeed empty={<p>Nothing at all</p>} {...props} />;
  // Without layout, every element measures 0: a feed in the scroller is
  // always near its end and keeps loading.
  return renderWithProviders(scroller ? <div id={APP_SCROLLER_ID}>{feed}</div> : feed, { settings: ALL_LANGUAGES, library });
}

describe("VideoFeed", () => {
  it("shows placeholders, then the first page, and the next page on Show more until the end", async () => {
    renderFeed({ query: { languages: LANGUAGES, channelId: "ch-1" } });
    expect(document.querySelector("[aria-busy=true]")).not.toBeNull();
    await waitFor(() => expect(ids()).toHaveLength(10));
    expect(urls()).toEqual(["/v1/videos?languages=uk,ru,en,und&channel=ch-1&limit=36"]);
    expect(screen.queryByRole("button", { name: "Show more" })).toBeNull();
  });

  it("loads the next page on Show more, from the previous page's cursor", async () => {
    renderFeed({ query: { languages: LANGUAGES, channelId: "ch-1", limit: 4 } });
    await waitFor(() => expect(ids()).toHaveLength(4));
    await userEvent.click(screen.getByRole("button", { name: "Show more" }));
    await waitFor(() => expect(ids()).toHaveLength(8));
    await userEvent.click(screen.getByRole("button", { name: "Show more" }));
    await waitFor(() => expect(ids()).toHaveLength(10));
    expect(ids()).toEqual(allIds().filter((_, n) => n % 6 === 0));
    expect(screen.queryByRole("button", { name: "Show more" })).toBeNull();
    expect(urls()[1]).toMatch(/^\/v1\/videos\?languages=uk,ru,en,und&channel=ch-1&cursor=.+&limit=4$/);
  });

  it("loads the next pages by itself while its end is near the scroller's bottom", async () => {
    renderFeed({ query: { languages: LANGUAGES, channelId: "ch-1", limit: 4 } }, { scroller: true });
    await waitFor(() => expect(ids()).toHaveLength(10));
    expect(server().requests).toHaveLength(3);
  });

  it("puts the scheduled block first, soonest first, and leaves scheduled videos out of the rest", async () => {
    renderFeed({ query: { languages: LANGUAGES, withinHours: 720, contentTypes: ["video", "broadcast"], limit: 6 }, upcomingFirst: true });
    // vid-005 is a short video, not of the chosen types.
    await waitFor(() => expect(ids()).toEqual(["vid-002", "vid-003", "vid-001", "vid-004", "vid-006", "vid-007", "vid-008", "vid-009"]));
    expect(urls().sort()).toEqual([
      "/v1/videos?languages=uk,ru,en,und&type=upcoming&limit=48",
      "/v1/videos?languages=uk,ru,en,und&withinHours=720&upcoming=0&types=video,broadcast&limit=6",
    ]);
  });

  it("shows the scheduled block, not the empty content, when only the block has videos", async () => {
    // Nothing was published in the last half hour; the block ignores the period.
    renderFeed({ query: { languages: LANGUAGES, withinHours: 0.5 }, upcomingFirst: true });
    await waitFor(() => expect(ids()).toEqual(["vid-002", "vid-003"]));
    expect(screen.queryByText("Nothing at all")).toBeNull();
  });

  it("shows the page's empty content when nothing matches", async () => {
    renderFeed({ query: { languages: LANGUAGES, search: "no such words" } });
    await screen.findByText("Nothing at all");
  });

  it("hides watched videos, keeps loading past pages with nothing left, and says when all are watched", async () => {
    const history = allIds().map((id, index) => ({ id, at: index }));
    renderFeed({ query: { languages: LANGUAGES, limit: 25 }, hideWatched: true }, { scroller: true, library: { history } });
    await screen.findByText("You've watched everything here");
    expect(server().requests).toHaveLength(3);
  });

  it("shows only the unwatched videos", async () => {
    const history = allIds().slice(0, 9).map((id, index) => ({ id, at: index }));
    renderFeed({ query: { languages: LANGUAGES, limit: 10 }, hideWatched: true }, { library: { history } });
    await waitFor(() => expect(ids()).toEqual(["vid-010"]));
  });

  it("offers a retry when the first page fails after its retries, without the error's text", async () => {
    server().fault({ path: "/v1/videos", fault: { kind: "error", status: 503, code: "down", message: "Backend exploded" }, times: 3 });
    renderFeed({ query: { languages: LANGUAGES, limit: 5 } });
    await screen.findByText("Couldn't load the data");
    expect(document.body.textContent).not.toContain("Backend exploded");
    await userEvent.click(screen.getByRole("button", { name: "Try again" }));
    await waitFor(() => expect(ids()).toHaveLength(5));
  });

  it("keeps the loaded videos when a next page fails, and its button tries again", async () => {
    renderFeed({ query: { languages: LANGUAGES, limit: 5 } });
    await waitFor(() => expect(ids()).toHaveLength(5));
    server().fault({ path: "/v1/videos", fault: { kind: "drop" }, times: 3 });
    await userEvent.click(screen.getByRole("button", { name: "Show more" }));
    expect(screen.getByRole("button", { name: "Loading…" }).hasAttribute("disabled")).toBe(true);
    await screen.findByRole("button", { name: "Try again" });
    expect(ids()).toHaveLength(5);
    await userEvent.click(screen.getByRole("button", { name: "Try again" }));
    await waitFor(() => expect(ids()).toHaveLength(10));
  });

  it("asks for nothing while not enabled and shows the empty content", async () => {
    renderFeed({ query: { languages: LANGUAGES }, enabled: false, upcomingFirst: true });
    await screen.findByText("Nothing at all");
    expect(server().requests).toHaveLength(0);
  });
});
