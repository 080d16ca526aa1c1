// @vitest-environment node
import { describe, expect, it } from "vitest";
import { listOnce, plainText } from "./notify";

describe("plainText", () => {
  it.each([
    ["plain text stays", "Вечірнє служіння", 50, "Вечірнє служіння"],
    ["markup stays as text", "<b>Title</b> & <i>more</i>", 50, "<b>Title</b> & <i>more</i>"],
    ["line breaks and tabs become single spaces", "  First\r\n\n second\tthird\u2028fourth  ", 50, "First second third fourth"],
    ["control characters go", "A\u0000B\u0007C\u009bD", 50, "A B C D"],
    ["bidi overrides and isolates go, marks stay", "\u202Eevil\u202C \u2067x\u2069 \u200Fשלום", 50, "evil x \u200Fשלום"],
    ["a lone surrogate becomes a replacement character", "a\uD800b\uDC00c 🙂", 50, "a\uFFFDb\uFFFDc 🙂"],
    ["a long text is cut with an ellipsis, never inside a character", "🙂".repeat(20), 5, `${"🙂".repeat(5)}…`],
    ["a text of exactly the limit is whole", "abcde", 5, "abcde"],
    ["a cut drops the space before the ellipsis", "abcd efgh", 5, "abcd…"],
  ])("%s", (_name, text, max, want) => {
    expect(plainText(text, max)).toBe(want);
  });

  it("handles a title of 10,000 characters", () => {
    expect(plainText("x\n".repeat(10_000), 120)).toBe(`${"x ".repeat(60).trimEnd()}…`);
  });
});

describe("listOnce", () => {
  it("joins the distinct texts in order of first appearance", () => {
    expect(listOnce(["B", "A", "B", "C", "A"])).toBe("B, A, C");
  });
});
