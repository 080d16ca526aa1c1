// @vitest-environment node
import { describe, expect, it } from "vitest";
import { floatPageUrl } from "./floatController";
import { readFloatQuery } from "./floatQuery";

const video = { id: "vid 1", youtubeId: "abcdefghijk", title: "Faith & hope #2 + more", channelTitle: "Word of Life" };

describe("readFloatQuery", () => {
  it("reads back what the main window sent, a title with spaces, & and # included", () => {
    const url = floatPageUrl(video, 83.9, true);
    expect(readFloatQuery(url.slice(url.indexOf("?")))).toEqual({ video, start: 83, play: true });
  });

  it.each([
    ["no start", "?v=abcdefghijk", 0],
    ["a start that is not a number", "?start=abc", 0],
    ["a negative start", "?start=-5", 0],
    ["an endless start", "?start=Infinity", 0],
    ["a whole second", "?start=83", 83],
  ])("%s", (_name, search, start) => expect(readFloatQuery(search).start).toBe(start));

  it("plays only for play=1 and leaves missing texts empty", () => {
    expect(readFloatQuery("?play=0").play).toBe(false);
    expect(readFloatQuery("?play=true").play).toBe(false);
    expect(readFloatQuery("")).toEqual({ video: { id: "", youtubeId: "", title: "", channelTitle: "" }, start: 0, play: false });
  });
});
