// Records that fit their types come back as they came: the very same objects,
// so a right answer costs no copies and loses no field. Records broken at
// random come back as something every page can show. (What each kind of
// wrong record turns into is tested through the HTTP client,
// httpCatalogue.test.ts.)
import { describe, expect, test } from "vitest";
import { buildFixtureCatalogue } from "../../tests/fixtures/catalogue-api/data";
import { youtubeWatchUrl } from "../kit/youtube";
import { renderWithProviders } from "../testing/providers";
import { seededRandom } from "../testing/seededRandom";
import { CHANNEL_GRID_CLASS, ChannelTile } from "./channels/ChannelTile";
import { DEMO_CHANNELS, DEMO_VIDEOS } from "./demoCatalogue";
import { feedVideos } from "./videos/feedList";
import { VideoGrid } from "./videos/VideoGrid";
import { matchesLocalSearch } from "./pages/localSearch";
import { titleMatches } from "./pages/searchMatches";
import { localizedCategories, visibleChannels, withLocalizedTags, withLocalizedTitle } from "./selectors";
import type { Channel, Video } from "./records";
import {
  readCategory,
  readChannel,
  readCollection,
  readComment,
  readList,
  readPlaylist,
  readTag,
  readVideo,
  readVideoDetail,
  readVideoStats,
  type Reader,
} from "./recordReaders";

const data = buildFixtureCatalogue(Date.parse("2026-12-01T12:00:00Z"));

describe("right records", () => {
  const lists: Array<[string, readonly unknown[], Reader<unknown>]> = [
    ["fixture video details", data.videos, readVideoDetail],
    ["fixture videos as list entries", data.videos, readVideo],
    ["demo videos", DEMO_VIDEOS, readVideo],
    ["fixture channels", data.channels, readChannel],
    ["demo channels", DEMO_CHANNELS, readChannel],
    ["categories", data.categories, readCategory],
    ["tags", data.tags, readTag],
    ["collections", data.collections.map((entry) => entry.collection), readCollection],
    ["playlists", data.playlists.map((entry) => entry.playlist), readPlaylist],
    ["stats", [...data.stats.values()], readVideoStats],
    ["comments", [...data.comments.values()].flat().flatMap((page) => page.items), readComment],
  ];

  test.each(lists)("%s are the same objects", (_name, records, read) => {
    expect(records.length).toBeGreaterThan(0);
    for (const record of records) expect(read(record)).toBe(record);
    expect(readList(records, read)).toBe(records);
  });

  test("fields the catalogue adds later are kept", () => {
    const video = { ...data.videos[0]!, viewCount: 5, badge: { kind: "new" } };
    expect(readVideo(video)).toBe(video);
  });
});

describe("records broken at random", () => {
  const ODD_VALUES: unknown[] = [
    undefined, null, 0, -1, 1e308, true, "", "x", "short", "__proto__", "\ud800", "2026-13-45", [], ["uk", 1, null], {}, { ru: 1, en: null },
  ];
  const LANGUAGES = ["uk", "ru", "en"];

  // A copy of the record with one to three fields (its own or ones it may have) set to odd values.
  function broken(record: object, extraFields: readonly string[], next: () => number): unknown {
    const copy: Record<string, unknown> = { ...record };
    const fields = [...Object.keys(copy), ...extraFields];
    const count = 1 + Math.floor(next() * 3);
    for (let i = 0; i < count; i++) {
      const field = fields[Math.floor(next() * fields.length)]!;
      const value = ODD_VALUES[Math.floor(next() * ODD_VALUES.length)];
      if (value === undefined) delete copy[field];
      else copy[field] = value;
    }
    return JSON.parse(JSON.stringify(copy));
  }

  const uniqueIds = <T extends { id: string }>(records: T[]) => records.filter((record, i) => records.findIndex((other) => other.id === record.id) === i);

  test.each([1, 2, 3])("seed %i: what the readers let through renders and sorts", (seed) => {
    const next = seededRandom(seed);
    const videoPool = data.videos.filter((_, n) => n % 3 === 0);
    const rounds = 120;
    const videos = uniqueIds(
      readList(
        Array.from({ length: rounds }, (_, n) => broken({ ...videoPool[n % videoPool.length]!, id: `v-${n}` }, ["scheduledStartAt", "tags"], next)),
        readVideoDetail,
      ),
    );
    const channels = uniqueIds(
      readList(
        Array.from({ length: rounds / 4 }, (_, n) => broken({ ...data.channels[n % data.channels.length]!, id: `c-${n}` }, ["subscriberCount"], next)),
        readChannel,
      ),
    );
    const titled = readList(
      Array.from({ length: rounds / 2 }, (_, n) => broken(n % 2 ? data.tags[n % data.tags.length]! : data.collections[n % 3]!.collection, ["titles"], next)),
      (value) => readTag(value) ?? readCollection(value),
    );
    const categories = readList(
      Array.from({ length: rounds / 4 }, (_, n) => broken(data.categories[n % data.categories.length]!, [], next)),
      readCategory,
    );
    // Some of each kind got through, and some did not.
    expect(videos.length).toBeGreaterThan(rounds / 4);
    expect(videos.length).toBeLessThan(rounds);

    for (const language of LANGUAGES) {
      videos.forEach((video) => withLocalizedTags(video, language));
      titleMatches(titled.map((record) => withLocalizedTitle(record, language)), "а", language);
      titleMatches(localizedCategories(categories, language), "а", language);
      titleMatches(visibleChannels(channels, new Set(), LANGUAGES), "а", language);
    }
    expect(feedVideos(videos, [{ items: videos }])).toHaveLength(videos.length);
    videos.forEach((video) => {
      matchesLocalSearch(video, ["а"], "uk");
      youtubeWatchUrl(video.youtubeId);
    });
    renderWithProviders(
      <>
        <VideoGrid videos={videos as Video[]} />
        <div className={CHANNEL_GRID_CLASS}>
          {(channels as Channel[]).map((channel) => (
            <ChannelTile key={channel.id} channel={channel} />
          ))}
        </div>
      </>,
      { settings: { uiLanguage: LANGUAGES[seed % 3], contentLanguages: ["uk", "ru"] } },
    );
    expect(document.querySelectorAll("article")).toHaveLength(videos.length);
  });
});
