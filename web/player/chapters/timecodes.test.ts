// @vitest-environment node
import { describe, expect, it } from "vitest";
import { splitTimecodes } from "./timecodes";

const TWO_HOURS = 7200;

describe("splitTimecodes", () => {
  it.each([
    ["h:mm:ss on a two-hour video", "see 1:02:03 here", TWO_HOURS, ["see ", [3723, "1:02:03"], " here"]],
    ["a seconds part over 59 stays text", "at 99:99 or 9:61", TWO_HOURS, ["at 99:99 or 9:61"]],
    ["glued to digits or colons stays text", "12:345 :12:34 12:34: 112:34", TWO_HOURS, ["12:345 :12:34 12:34: 112:34"]],
    ["one-digit parts count", "1:2:34", TWO_HOURS, [[3754, "1:2:34"]]],
    ["beyond a 10-minute video stays text", "12:34 and 4:05", 600, ["12:34 and ", [245, "4:05"]]],
    ["every match with an unknown duration", "12:34, 0:05", null, [[754, "12:34"], ", ", [5, "0:05"]]],
    ["0 counts as unknown", "59:59", 0, [[3599, "59:59"]]],
    ["two in a row", "1:00\n2:00", TWO_HOURS, [[60, "1:00"], "\n", [120, "2:00"]]],
    ["no timecode", "just words", TWO_HOURS, ["just words"]],
    ["empty", "", TWO_HOURS, []],
  ])("%s", (_name, text, duration, parts) => {
    const expected = (parts as Array<string | [number, string]>).map((part) =>
      typeof part === "string" ? { kind: "text", text: part } : { kind: "timecode", seconds: part[0], text: part[1] },
    );
    expect(splitTimecodes(text, duration)).toEqual(expected);
  });
});
