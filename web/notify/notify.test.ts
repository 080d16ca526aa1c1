import { afterEach, describe, expect, it, vi } from "vitest";
import { plainText, sendNotices } from "./notify";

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

describe("sendNotices", () => {
  afterEach(() => vi.unstubAllGlobals());

  /** The browser's notification interface, the road outside the desktop host; `failing` throws for that title. */
  function stubNotifications(failing?: string) {
    const shown: Array<{ title: string; body: string | undefined }> = [];
    vi.stubGlobal(
      "Notification",
      class {
        static permission = "granted";
        constructor(title: string, options?: NotificationOptions) {
          if (title === failing) throw new TypeError("Notifications are not allowed");
          shown.push({ title, body: options?.body });
        }
      },
    );
    return shown;
  }

  it("sends each in order as plain, bounded text, whatever the titles hold", async () => {
    const shown = stubNotifications();
    sendNotices([
      { title: "New video: <b>Channel</b>", body: `\u202Eevil\u202C ${"long ".repeat(2000)}` },
      { title: "New video:\nTwo lines", body: "Line one\nLine two\r\n\tend" },
      { title: "x".repeat(500), body: "<b>bold</b> &amp; <a href='x'>link</a>" },
    ]);
    await vi.waitFor(() => expect(shown).toHaveLength(3));
    expect(shown[0]).toEqual({ title: "New video: <b>Channel</b>", body: expect.stringMatching(/^evil( long){79}…$/u) });
    expect(shown[1]).toEqual({ title: "New video: Two lines", body: "Line one Line two end" });
    expect(shown[2]).toEqual({ title: `${"x".repeat(120)}…`, body: "<b>bold</b> &amp; <a href='x'>link</a>" });
  });

  it("goes on past a notification that cannot be shown", async () => {
    const shown = stubNotifications("Lost");
    sendNotices([
      { title: "Lost", body: "one" },
      { title: "Shown", body: "two" },
    ]);
    await vi.waitFor(() => expect(shown).toEqual([{ title: "Shown", body: "two" }]));
  });
});
