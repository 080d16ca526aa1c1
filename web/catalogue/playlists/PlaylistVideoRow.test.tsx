import { screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { renderWithProviders } from "../../testing/providers";
import type { Video } from "../records";
import { PlaylistVideoRow } from "./PlaylistVideoRow";

const video: Video = {
  id: "vid/1",
  youtubeId: "abcdefghijk",
  title: "Hope in hard times",
  channelId: "ch-1",
  channelTitle: "Word of Life",
  publishedAt: new Date(Date.now() - 3 * 3_600_000).toISOString(),
  durationSeconds: 754,
  language: "uk",
  categorySlugs: [],
  thumbnailUrl: null,
  liveStatus: "none",
  embeddable: true,
};

const strip = (row: HTMLElement) => row.querySelector<HTMLElement>("[data-progress]")?.style.width ?? null;

describe("PlaylistVideoRow", () => {
  it.each([
    ["not started", [], [], { strip: null, watched: false }],
    ["5 s of 100: a strip a card would not show", [{ id: "vid/1", time: 5, duration: 100, at: 1 }], [], { strip: "5%", watched: false }],
    ["half watched", [{ id: "vid/1", time: 50, duration: 100, at: 1 }], [], { strip: "50%", watched: false }],
    ["finished: marked watched, no strip", [{ id: "vid/1", time: 99, duration: 100, at: 1 }], [], { strip: null, watched: true }],
    ["opened once: no strip", [], [{ id: "vid/1", at: 1 }], { strip: null, watched: false }],
  ])("%s", (_name, progress, history, want) => {
    renderWithProviders(<PlaylistVideoRow video={video} playlistId="pl 1" index={4} />, { library: { progress, history } });
    const row = screen.getByRole("link");
    expect(row.getAttribute("href")).toBe("#/watch/vid%2F1?list=pl%201");
    expect(row.textContent).toMatch(/^5/);
    expect(row.textContent).toContain("12:34");
    expect(row.textContent).toContain("3 hours ago");
    expect(strip(row)).toBe(want.strip);
    expect(row.textContent?.includes("Watched")).toBe(want.watched);
    expect(row.hasAttribute("aria-current")).toBe(false);
  });

  it("marks the current row, and a compact row leaves out the date and the watched text but keeps its tooltip", () => {
    renderWithProviders(<PlaylistVideoRow video={video} playlistId="pl" index={0} current compact />, {
      library: { progress: [{ id: "vid/1", time: 100, duration: 100, at: 1 }] },
    });
    const row = screen.getByRole("link");
    expect(row.getAttribute("aria-current")).toBe("true");
    expect(row.textContent).not.toContain("hours ago");
    expect(row.querySelector('[title="Watched"]')).not.toBeNull();
    expect(row.querySelector(".sr-only")?.textContent).toBe("Watched");
  });
});
