import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { BUILD_SETTINGS } from "./buildSettings";

// The platform flags are fixed when the module loads, so each case loads it
// afresh inside or outside the desktop host.
async function load(desktop: boolean) {
  vi.resetModules();
  if (desktop) window.__shell = { label: "main" };
  else delete window.__shell;
  return import("./openExternal");
}

const shellCalls: Array<{ url: string; body: unknown }> = [];

beforeEach(() => {
  shellCalls.length = 0;
  vi.stubGlobal(
    "fetch",
    vi.fn(async (url: string, init: RequestInit) => {
      shellCalls.push({ url, body: JSON.parse(String(init.body)) });
      return new Response(JSON.stringify({ ok: true, value: null }));
    }),
  );
});

afterEach(() => {
  delete window.__shell;
  vi.unstubAllGlobals();
});

const live = new URL(BUILD_SETTINGS.liveSiteUrl);

describe("openExternal allow-list", () => {
  it.each([
    ["the YouTube start page", "https://www.youtube.com/", true],
    ["a watch page on the bare domain", "https://youtube.com/watch?v=dQw4w9WgXcQ&t=61s", true],
    ["the short-link host", "https://youtu.be/dQw4w9WgXcQ", true],
    ["the mobile site", "https://m.youtube.com/@channel", true],
    ["an allowed host with a port", "https://www.youtube.com:8443/x", true],
    ["an allowed host in capitals", "https://WWW.YOUTUBE.COM/", true],
    ["http on an allowed host", "http://www.youtube.com/", false],
    ["another subdomain", "https://music.youtube.com/", false],
    ["a look-alike host", "https://youtube.com.evil.example/", false],
    ["credentials before another host", "https://www.youtube.com@evil.example/", false],
    ["the privacy page", "https://www.google.com/policies/privacy", true],
    ["the privacy page with a query and a fragment", "https://www.google.com/policies/privacy?hl=uk#top", true],
    ["the privacy page with a trailing slash", "https://www.google.com/policies/privacy/", false],
    ["another page of that host", "https://www.google.com/search?q=x", false],
    ["the live channel page", live.href, true],
    ["the live channel page without its trailing slash", live.origin + live.pathname.replace(/\/$/, ""), false],
    ["a relative address", "/watch/abc", false],
    ["not an address", "youtube.com", false],
    ["a script address", "javascript:alert(1)", false],
    ["a file address", "file:///etc/passwd", false],
    ["the empty text", "", false],
  ])("%s", async (_name, address, allowed) => {
    const { openExternal } = await load(false);
    const open = vi.spyOn(window, "open").mockReturnValue(null);
    await expect(openExternal(address)).resolves.toBe(allowed);
    expect(open).toHaveBeenCalledTimes(allowed ? 1 : 0);
  });
});

describe("openExternal", () => {
  it("opens a new browsing context without an opener in a browser", async () => {
    const { openExternal } = await load(false);
    const open = vi.spyOn(window, "open").mockReturnValue(null);
    await openExternal("https://YOUTU.BE/abc?t=1");
    expect(open).toHaveBeenCalledWith("https://youtu.be/abc?t=1", "_blank", "noopener");
    expect(shellCalls).toEqual([]);
  });

  it("hands the normalised address to the shell's opener in the desktop host", async () => {
    const { openExternal } = await load(true);
    const open = vi.spyOn(window, "open");
    await expect(openExternal("https://WWW.youtube.com:443/watch?v=x")).resolves.toBe(true);
    expect(shellCalls).toEqual([{ url: "ipc://localhost/opener.open_url", body: { url: "https://www.youtube.com/watch?v=x" } }]);
    expect(open).not.toHaveBeenCalled();
  });

  it("never reaches the shell for a refused address", async () => {
    const { openExternal } = await load(true);
    await expect(openExternal("https://example.com/")).resolves.toBe(false);
    expect(shellCalls).toEqual([]);
  });

  it("rejects when the shell's opener fails", async () => {
    vi.stubGlobal("fetch", async () => new Response(JSON.stringify({ ok: false, error: "no handler" })));
    const { openExternal } = await load(true);
    await expect(openExternal("https://youtu.be/x")).rejects.toThrow("no handler");
  });
});
