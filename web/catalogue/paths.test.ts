import { describe, expect, it } from "vitest";
import { categoryPath, channelPath, collectionPath, liveTvPath, personPath, playlistPath, playlistWatchPath, searchPath, topicPath, watchPath } from "./paths";

// Ids and slugs come from the catalogue: whatever they hold stays one part of the path.
const ODD = "a/b?c#d %";
const ODD_ENCODED = "a%2Fb%3Fc%23d%20%25";

describe("page paths", () => {
  it.each<[string, string, string]>([
    ["a video", watchPath("vid-1"), "/watch/vid-1"],
    ["a video from a playlist", playlistWatchPath("vid-1", "pl-1"), "/watch/vid-1?list=pl-1"],
    ["a channel", channelPath("ch-1"), "/channels/ch-1"],
    ["a playlist", playlistPath("pl-1"), "/playlists/pl-1"],
    ["a category", categoryPath("sermons"), "/categories/sermons"],
    ["a collection", collectionPath("archive"), "/collections/archive"],
    ["a speaker", personPath("olena-koval"), "/people/olena-koval"],
    ["a speaker found under a group", personPath("olena-koval", "hosts"), "/people/olena-koval?group=hosts"],
    ["a topic", topicPath("hope"), "/topics/hope"],
    ["a TV channel", liveTvPath("tv-1"), "/live/tv/tv-1"],
    ["a search", searchPath("вечірнє служіння"), "/search?q=%D0%B2%D0%B5%D1%87%D1%96%D1%80%D0%BD%D1%94%20%D1%81%D0%BB%D1%83%D0%B6%D1%96%D0%BD%D0%BD%D1%8F"],
  ])("%s", (_name, path, want) => {
    expect(path).toBe(want);
  });

  it.each<[string, string, string]>([
    ["video", watchPath(ODD), `/watch/${ODD_ENCODED}`],
    ["playlist video", playlistWatchPath(ODD, "PL x&y=#1"), `/watch/${ODD_ENCODED}?list=PL%20x%26y%3D%231`],
    ["channel", channelPath(ODD), `/channels/${ODD_ENCODED}`],
    ["playlist", playlistPath(ODD), `/playlists/${ODD_ENCODED}`],
    ["category", categoryPath(ODD), `/categories/${ODD_ENCODED}`],
    ["collection", collectionPath(ODD), `/collections/${ODD_ENCODED}`],
    ["speaker", personPath(ODD, ODD), `/people/${ODD_ENCODED}?group=${ODD_ENCODED}`],
    ["topic", topicPath(ODD), `/topics/${ODD_ENCODED}`],
    ["TV channel", liveTvPath(ODD), `/live/tv/${ODD_ENCODED}`],
    ["search", searchPath("a&b=c #d"), "/search?q=a%26b%3Dc%20%23d"],
  ])("a %s id that needs encoding stays one part", (_name, path, want) => {
    expect(path).toBe(want);
  });
});
