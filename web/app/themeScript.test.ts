// The boot page's inline theme script, run from its exact text.
import { readFileSync } from "node:fs";
import path from "node:path";
import { afterEach, describe, expect, it, vi } from "vitest";

const html = readFileSync(path.resolve(__dirname, "../index.html"), "utf8");
const inlineScripts = [...html.matchAll(/<script>([\s\S]*?)<\/script>/g)].map((match) => match[1]!);

function runThemeScript({ stored, systemDark, storageThrows = false }: {
  stored?: string;
  systemDark: boolean;
  storageThrows?: boolean;
}): string | null {
  document.documentElement.removeAttribute("data-theme");
  localStorage.clear();
  if (stored !== undefined) localStorage.setItem("vm.settings.v1", stored);
  if (storageThrows) {
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new DOMException("denied", "SecurityError");
    });
  }
  vi.stubGlobal("matchMedia", (query: string) => ({ matches: systemDark && query === "(prefers-color-scheme: dark)" }));
  new Function(inlineScripts[0]!)();
  return document.documentElement.getAttribute("data-theme");
}

afterEach(() => vi.unstubAllGlobals());

describe("inline theme script", () => {
  it("is the page's only inline script", () => {
    expect(inlineScripts).toHaveLength(1);
  });

  it.each([
    { name: "nothing stored follows a dark system", stored: undefined, systemDark: true, want: "dark" },
    { name: "nothing stored follows a light system", stored: undefined, systemDark: false, want: "light" },
    { name: "invalid JSON counts as system", stored: "{oops", systemDark: true, want: "dark" },
    { name: "light wins over a dark system", stored: '{"theme":"light"}', systemDark: true, want: "light" },
    { name: "dark wins over a light system", stored: '{"theme":"dark"}', systemDark: false, want: "dark" },
    { name: "explicit system follows the system", stored: '{"theme":"system"}', systemDark: true, want: "dark" },
    { name: "an unknown theme gives light", stored: '{"theme":"sepia"}', systemDark: true, want: "light" },
    { name: "an empty theme counts as system", stored: '{"theme":""}', systemDark: true, want: "dark" },
    { name: "a number counts as no settings", stored: "42", systemDark: true, want: "dark" },
    { name: "a string counts as no settings", stored: '"dark"', systemDark: false, want: "light" },
    { name: "null counts as no settings", stored: "null", systemDark: true, want: "dark" },
  ])("$name", ({ stored, systemDark, want }) => {
    expect(runThemeScript({ stored, systemDark })).toBe(want);
  });

  it("survives local storage that throws", () => {
    expect(runThemeScript({ stored: '{"theme":"light"}', systemDark: true, storageThrows: true })).toBe("dark");
  });

  it("swallows a missing matchMedia and leaves the light default", () => {
    vi.stubGlobal("matchMedia", undefined);
    localStorage.clear();
    document.documentElement.removeAttribute("data-theme");
    expect(() => new Function(inlineScripts[0]!)()).not.toThrow();
    expect(document.documentElement.hasAttribute("data-theme")).toBe(false);
  });
});
