// The built-in catalogue used when no catalogue API address is built in:
// six made-up channels and 84 made-up videos, filtered, sorted and paged
// locally the way the server does it.
import { DEFAULT_CATEGORIES } from "../kit/constants";
import type { CatalogueClient } from "./catalogueClient";
import { filterDemoVideos } from "./filterDemoVideos";
import type { Channel, Video, VideoQuery } from "./records";

export const DEMO_YOUTUBE_ID = "M7lc1UVf-VE";

const DEMO_VIDEO_COUNT = 84;
const DEMO_PAGE_SIZE = 24;
const HOUR_MS = 3_600_000;
const DESCRIPTION = "Демонстраційний канал для перевірки інтерфейсу. Не пов'язаний із реальним каналом YouTube.";
const CHANNEL_LANGUAGES = [["uk"], ["uk", "ru"], ["en"], ["ru"], ["uk", "en"], ["uk"]];

export const DEMO_CHANNELS: readonly Channel[] = CHANNEL_LANGUAGES.map((languages, index) => ({
  id: `demo-channel-${index + 1}`,
  youtubeChannelId: "",
  title: `Демо-канал ${index + 1}`,
  description: DESCRIPTION,
  avatarUrl: null,
  languages,
  url: "https://www.youtube.com/",
}));

/** The demo videos as of `now`, newest (n = 0) to oldest. */
export function buildDemoVideos(now: number): Video[] {
  return Array.from({ length: DEMO_VIDEO_COUNT }, (_, n) => {
    const channel = DEMO_CHANNELS[n % DEMO_CHANNELS.length]!;
    const category = DEFAULT_CATEGORIES[(5 * n) % DEFAULT_CATEGORIES.length]!;
    const short = category.slug === "shorts";
    const ageHours = 1 + 2 * n + 0.3 * n * n;
    return {
      id: `demo-${n + 1}`,
      youtubeId: DEMO_YOUTUBE_ID,
      title: `Демонстраційне відео ${n + 1}. ${category.title}`,
      channelId: channel.id,
      channelTitle: channel.title,
      publishedAt: new Date(now - ageHours * HOUR_MS).toISOString(),
      durationSeconds: short ? 30 + ((7 * n) % 25) : 60 * (4 + ((11 * n) % 80)) + ((13 * n) % 60),
      language: channel.languages[Math.floor(n / 6) % channel.languages.length]!,
      categorySlugs: [category.slug],
      thumbnailUrl: null,
      liveStatus: "none",
      embeddable: true,
    };
  });
}

// Made once per page load; the times do not move afterwards.
export const DEMO_VIDEOS: readonly Video[] = buildDemoVideos(Date.now());

function withoutPaging(query: VideoQuery): VideoQuery {
  const { cursor: _cursor, limit: _limit, ...filters } = query;
  return filters;
}

const cursorStart = (cursor: string | undefined) => Number(/^\d+/.exec(cursor ?? "")?.[0] ?? 0);

export const demoCatalogue: CatalogueClient = {
  isDemo: true,

  async listVideos(query) {
    const matches = filterDemoVideos(DEMO_VIDEOS, withoutPaging(query));
    const start = cursorStart(query.cursor);
    const end = start + (query.limit ?? DEMO_PAGE_SIZE);
    return { items: matches.slice(start, end), nextCursor: end < matches.length ? String(end) : null };
  },

  getVideo: async (id) => DEMO_VIDEOS.find((video) => video.id === id) ?? null,
  getVideoStats: async () => null,
  listComments: async () => ({ items: [], nextPageToken: null, disabled: true }),

  async getVideosByIds(ids) {
    const wanted = new Set(ids);
    return DEMO_VIDEOS.filter((video) => wanted.has(video.id));
  },

  listChannels: async () => [...DEMO_CHANNELS],
  getChannel: async (id) => DEMO_CHANNELS.find((channel) => channel.id === id) ?? null,
  listCategories: async () => [...DEFAULT_CATEGORIES],
  listTags: async () => [],
  listCollections: async () => [],
  getCollection: async () => null,
  listChannelPlaylists: async () => [],
  getPlaylist: async () => null,

  async randomVideo(query, exclude) {
    const candidates = filterDemoVideos(DEMO_VIDEOS, withoutPaging(query));
    if (candidates.length === 0) return null;
    const excluded = new Set(exclude);
    const fresh = candidates.filter((video) => !excluded.has(video.id));
    // With every candidate excluded the draw starts over from all of them.
    const pool = fresh.length > 0 ? fresh : candidates;
    return pool[Math.floor(Math.random() * pool.length)]!;
  },
};
