import { afterEach, describe, expect, it, vi } from "vitest";

async function loadWith(bridge: boolean, userAgent: string) {
  vi.resetModules();
  if (bridge) window.__shell = { label: "main" };
  else delete window.__shell;
  vi.spyOn(navigator, "userAgent", "get").mockReturnValue(userAgent);
  return import("./platform");
}

afterEach(() => {
  delete window.__shell;
});

describe("platform flags", () => {
  it.each([
    [true, "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15", { isDesktop: true, isMac: true, isMacDesktop: true }],
    [false, "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7)", { isDesktop: false, isMac: true, isMacDesktop: false }],
    // The host's window buttons cover the page's corner on Linux as well.
    [true, "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15", { isDesktop: true, isMac: false, isMacDesktop: true }],
    [false, "something on a MAC", { isDesktop: false, isMac: true, isMacDesktop: false }],
  ])("bridge %s, %s", async (bridge, userAgent, flags) => {
    const platform = await loadWith(bridge, userAgent);
    expect({ isDesktop: platform.isDesktop, isMac: platform.isMac, isMacDesktop: platform.isMacDesktop }).toEqual(flags);
  });

  it("keeps the value read at load", async () => {
    const platform = await loadWith(false, "Linux");
    window.__shell = { label: "main" };
    expect(platform.isDesktop).toBe(false);
  });
});
