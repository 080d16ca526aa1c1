// @vitest-environment node
import { describe, expect, it } from "vitest";
import { contentSecurityPolicy, readPlayerPageSettings } from "./build.mjs";

describe("player page settings", () => {
  it("defaults to the YouTube API and the program's own origin", () => {
    expect(readPlayerPageSettings({})).toEqual({
      youtubeApiUrl: "https://www.youtube.com/iframe_api",
      youtubeOrigin: "https://www.youtube.com",
      parentOrigins: ["app://localhost"],
    });
  });

  it("takes exact origins from the environment, a trailing slash dropped", () => {
    const settings = readPlayerPageSettings({
      VM_YOUTUBE_API_URL: "http://127.0.0.1:4000/iframe_api",
      VM_PLAYER_PARENT_ORIGINS: " app://localhost  http://127.0.0.1:5000/ ",
    });
    expect(settings.youtubeOrigin).toBe("http://127.0.0.1:4000");
    expect(settings.parentOrigins).toEqual(["app://localhost", "http://127.0.0.1:5000"]);
  });

  // A parent entry is compared with message origins as text: anything but a
  // bare origin would never match, or match too much.
  const refused = [
    ["VM_PLAYER_PARENT_ORIGINS", "*"],
    ["VM_PLAYER_PARENT_ORIGINS", "null"],
    ["VM_PLAYER_PARENT_ORIGINS", "'self'"],
    ["VM_PLAYER_PARENT_ORIGINS", "http://127.0.0.1:5000/app"],
    ["VM_PLAYER_PARENT_ORIGINS", "app://localhost?x=1"],
    ["VM_PLAYER_PARENT_ORIGINS", ""],
    ["VM_YOUTUBE_API_URL", "javascript:alert(1)"],
    ["VM_YOUTUBE_API_URL", "iframe_api"],
  ];
  it.each(refused)("refuses %s=%j", (key, value) => {
    expect(() => readPlayerPageSettings({ [key]: value })).toThrow(key);
  });

  it("lets in only the API's origin, and names the parents only where a header can carry it", () => {
    const settings = readPlayerPageSettings({
      VM_YOUTUBE_API_URL: "http://127.0.0.1:4000/iframe_api",
      VM_PLAYER_PARENT_ORIGINS: "app://localhost http://127.0.0.1:5000",
    });
    const directives = (policy) => Object.fromEntries(policy.split("; ").map((d) => [d.split(" ")[0], d.split(" ").slice(1)]));
    const meta = directives(contentSecurityPolicy(settings));
    const header = directives(contentSecurityPolicy(settings, { header: true }));
    expect(meta["default-src"]).toEqual(["'none'"]);
    expect(meta["script-src"]).toEqual(["'self'", "http://127.0.0.1:4000"]);
    expect(meta["frame-src"]).toEqual(["http://127.0.0.1:4000"]);
    expect(meta["frame-ancestors"]).toBeUndefined();
    expect(header["frame-ancestors"]).toEqual(["app://localhost", "http://127.0.0.1:5000"]);
  });
});
