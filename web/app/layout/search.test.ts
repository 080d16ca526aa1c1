// @vitest-environment node
import { describe, expect, it } from "vitest";
import { routePathOf, searchFieldText, searchNavigation } from "./search";

describe("searchNavigation", () => {
  it.each([
    ["a query from another page", "grace", "/new", { to: "/search?q=grace", replace: false }],
    ["a query from the search page", "hope", "/search", { to: "/search?q=hope", replace: true }],
    ["text with spaces around", "  faith and hope ", "/", { to: "/search?q=faith%20and%20hope", replace: false }],
    ["characters that need encoding", "a&b=c?#/", "/", { to: "/search?q=a%26b%3Dc%3F%23%2F", replace: false }],
    ["Cyrillic text", "Псалом 23", "/", { to: "/search?q=%D0%9F%D1%81%D0%B0%D0%BB%D0%BE%D0%BC%2023", replace: false }],
    ["an empty text", "", "/", null],
    ["a blank text", " \t ", "/search", null],
  ])("%s", (_name, text, pathname, want) => {
    expect(searchNavigation(text, pathname)).toEqual(want);
  });
});

describe("searchFieldText", () => {
  it.each([
    ["the search page", "/search", "?q=grace", "grace"],
    ["an encoded query", "/search", "?q=a%26b%20c", "a&b c"],
    ["the search page without q", "/search", "", ""],
    ["another page with q", "/new", "?q=grace", ""],
  ])("%s", (_name, pathname, search, want) => {
    expect(searchFieldText(pathname, search)).toBe(want);
  });
});

describe("routePathOf", () => {
  it.each([
    ["no hash", "", "/"],
    ["the root", "#/", "/"],
    ["the search page with a query", "#/search?q=a%26b", "/search"],
    ["a path without a leading slash", "#search?q=x", "/search"],
    ["an encoded path", "#/channels/a%2Fb", "/channels/a%2Fb"],
  ])("%s", (_name, hash, want) => {
    expect(routePathOf(hash)).toBe(want);
  });
});
