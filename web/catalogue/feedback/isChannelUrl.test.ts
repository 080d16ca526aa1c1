// @vitest-environment node
import { describe, expect, it } from "vitest";
import { isChannelUrl } from "./isChannelUrl";

const ID = "UCabcdefghijklmnopqrstuv"; // "UC" and 22 allowed characters

describe("isChannelUrl", () => {
  it.each([
    ["a handle address", "https://www.youtube.com/@church"],
    ["without a scheme", "youtube.com/@church"],
    ["http and the mobile site", "http://m.youtube.com/@church"],
    ["in capitals", "HTTPS://WWW.YOUTUBE.COM/@Church"],
    ["with white space around", "  https://youtube.com/@church \n"],
    ["followed by a tab", "https://www.youtube.com/@church/videos"],
    ["followed by a query", "https://www.youtube.com/@church?si=abc"],
    ["a handle address of 3 characters", "youtube.com/@abc"],
    ["a handle address in Cyrillic", "https://www.youtube.com/@церква"],
    ["a channel id address", `https://www.youtube.com/channel/${ID}`],
    ["a channel id address in lower case", `https://www.youtube.com/channel/${ID.toLowerCase()}`],
    ["a custom address", "https://www.youtube.com/c/ChurchName"],
    ["a user address", "https://www.youtube.com/user/church"],
    ["a handle alone", "@church.tv_ua-1"],
    ["a handle alone of 3 characters", "@abc"],
    ["a handle alone of 60 characters", `@${"a".repeat(60)}`],
    ["a handle alone in Cyrillic with digits", "@Церква2024"],
    ["a channel id alone", ID],
    ["a channel id alone with - and _", "UC-_abcdefghijklmnopqrst"],
  ])("accepts %s", (_name, text) => {
    expect(isChannelUrl(text)).toBe(true);
  });

  it.each([
    ["empty", ""],
    ["blank", "   "],
    ["a handle address of 2 characters", "https://www.youtube.com/@ab"],
    ["a handle alone of 2 characters", "@ab"],
    ["a handle alone of 61 characters", `@${"a".repeat(61)}`],
    ["a handle alone with a slash", "@church/videos"],
    ["a handle alone with a space", "@my church"],
    ["a channel id of 21 characters", ID.slice(0, -1)],
    ["a channel id of 23 characters", `${ID}x`],
    ["a channel id alone in lower case", ID.toLowerCase()],
    ["a channel id address of 21 characters", `https://www.youtube.com/channel/${ID.slice(0, -1)}`],
    ["the short-link host", "https://youtu.be/@church"],
    ["another sub-domain", "https://music.youtube.com/@church"],
    ["another host", "https://vimeo.com/@church"],
    ["a look-alike domain", "https://youtube.com.evil.test/@church"],
    ["a look-alike prefix", "https://notyoutube.com/@church"],
    ["userinfo before another host", "https://youtube.com@evil.test/@church"],
    ["userinfo naming the site", "https://www.youtube.com:pass@evil.test/@church"],
    ["the site inside another address", "https://evil.test/youtube.com/@church"],
    ["a port", "https://www.youtube.com:8443/@church"],
    ["another scheme", "ftp://www.youtube.com/@church"],
    ["javascript:", "javascript:alert(1)//youtube.com/@church"],
    ["a video address", "https://www.youtube.com/watch?v=abcdefghijk"],
    ["the site's home", "https://www.youtube.com/"],
    ["a custom address without a name", "https://www.youtube.com/c/"],
    ["text before the address", "see https://www.youtube.com/@church"],
    ["very long input", `https://www.youtube.com/${"a".repeat(100_000)}`],
  ])("refuses %s", (_name, text) => {
    expect(isChannelUrl(text)).toBe(false);
  });
});
