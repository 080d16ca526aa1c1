// @vitest-environment node
import { describe, expect, test } from "vitest";
import type { VideoQuery } from "./records";
import { videoQueryParams } from "./videoQueryParams";

const ids = (count: number, prefix = "c") => Array.from({ length: count }, (_, i) => `${prefix}${i + 1}`);

describe("videoQueryParams", () => {
  const cases: Array<{ name: string; query: VideoQuery; want: string }> = [
    { name: "an empty query asks for 36", query: {}, want: "limit=36" },
    { name: "a limit above 100 is cut", query: { limit: 500 }, want: "limit=100" },
    { name: "a smaller limit is kept", query: { limit: 14 }, want: "limit=14" },
    {
      name: "every field, in the documented order",
      query: {
        limit: 20,
        cursor: "abc",
        sort: "relevance",
        contentTypes: ["video", "shorts"],
        contentType: "video",
        excludeUpcoming: true,
        liveStatus: "live",
        duration: "long",
        search: "віра і надія",
        withinHours: 168,
        tagRole: "host",
        tagSlug: "ivan",
        channelIds: ["a", "b"],
        channelId: "ch",
        categorySlug: "sermons,youth",
        languages: ["uk", "und"],
      },
      want:
        "languages=uk%2Cund&category=sermons%2Cyouth&channel=ch&channels=a%2Cb&tag=ivan&tagRole=host&withinHours=168" +
        "&q=%D0%B2%D1%96%D1%80%D0%B0+%D1%96+%D0%BD%D0%B0%D0%B4%D1%96%D1%8F&duration=long&live=live&upcoming=0" +
        "&type=video&types=video%2Cshorts&sort=relevance&cursor=abc&limit=20",
    },
    {
      name: "empty texts and lists are not sent",
      query: { languages: [], categorySlug: "", channelId: "", tagSlug: "", search: "", cursor: "", contentTypes: [] },
      want: "limit=36",
    },
    { name: "tagRole needs a tag", query: { tagRole: "guest" }, want: "limit=36" },
    { name: "withinHours 0 is sent, null is not", query: { withinHours: 0 }, want: "withinHours=0&limit=36" },
    { name: "withinHours null", query: { withinHours: null }, want: "limit=36" },
    { name: "excludeUpcoming false is not sent", query: { excludeUpcoming: false }, want: "limit=36" },
    {
      name: "channelIds keep only the first 50",
      query: { channelIds: ids(120) },
      want: `channels=${ids(50).join("%2C")}&limit=36`,
    },
  ];
  for (const { name, query, want } of cases) {
    test(name, () => {
      expect(videoQueryParams(query).toString()).toBe(want);
    });
  }

  test("without paging neither cursor nor limit is sent", () => {
    expect(videoQueryParams({ cursor: "x", limit: 5, sort: "newest" }, { paging: false }).toString()).toBe("sort=newest");
  });
});
