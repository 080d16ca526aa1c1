// A catalogue video for tests: an ordinary upload of 10 minutes, with the
// fields a case names laid over it.
import type { Video } from "../catalogue";

export function videoRecord(id: string, fields: Partial<Video> = {}): Video {
  return {
    id,
    youtubeId: "abcdefghijk",
    title: `Title ${id}`,
    channelId: "ch-1",
    channelTitle: "Channel",
    publishedAt: "2026-12-01T10:00:00.000Z",
    durationSeconds: 600,
    language: "uk",
    categorySlugs: [],
    thumbnailUrl: null,
    liveStatus: "none",
    embeddable: true,
    ...fields,
  };
}
