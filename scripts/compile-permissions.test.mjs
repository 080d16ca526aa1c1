// @vitest-environment node
import { describe, expect, it } from "vitest";
import { compilePermissions, cppSource } from "./compile-permissions.mjs";

const MAIN = { identifier: "main-window", windows: ["main"], permissions: ["app.version", "window.show"] };
const FLOAT = { identifier: "float-window", windows: ["float"], permissions: ["app.version"] };
const SCOPE = { allow: ["mailto:*", "https://*"], deny: [] };

describe("compilePermissions", () => {
  it("puts both sets into one table: each operation with the windows granted it", () => {
    expect(compilePermissions([MAIN, FLOAT], SCOPE)).toEqual({
      table: [
        ["app.version", ["main", "float"]],
        ["window.show", ["main"]],
      ],
      scope: SCOPE,
    });
  });

  it.each([
    ["no identifier", [{ ...MAIN, identifier: undefined }], /"identifier" must be a text/],
    ["an unknown key", [{ ...MAIN, windos: ["main"] }], /unknown key "windos"/],
    ["a pattern for a label", [{ ...MAIN, windows: ["*"] }], /exactly one window label, without patterns/],
    ["two labels", [{ ...MAIN, windows: ["main", "float"] }], /exactly one window label/],
    ["no label", [{ ...MAIN, windows: [] }], /exactly one window label/],
    ["operations as one text", [{ ...MAIN, permissions: "app.version" }], /"permissions" must be a list of texts/],
    ["a command for an operation", [{ ...MAIN, permissions: ["open_float_window"] }], /not a service operation/],
    ["an operation twice", [{ ...MAIN, permissions: ["app.version", "app.version"] }], /listed twice/],
    ["two sets for one window", [MAIN, { ...FLOAT, windows: ["main"] }], /name the same window/],
    ["one identifier twice", [MAIN, { ...FLOAT, identifier: "main-window" }], /share an identifier/],
  ])("refuses %s", (_, sets, error) => {
    expect(() => compilePermissions(sets, SCOPE)).toThrow(error);
  });

  it("refuses a scope that does not read", () => {
    expect(() => compilePermissions([MAIN], { allow: [1] })).toThrow(/"allow" must be a list of texts/);
    expect(() => compilePermissions([MAIN], { allow: [], except: [] })).toThrow(/unknown key "except"/);
  });

  it("writes texts into the source as quoted literals", () => {
    const source = cppSource(compilePermissions([MAIN], { allow: ['https://x/")"*'], deny: [] }));
    expect(source).toContain('.allow = {"https://x/\\")\\"*"}');
  });
});
