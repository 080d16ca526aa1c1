import { describe, expect, it } from "vitest";
import { backupFileName, MAX_BACKUP_BYTES, readBackupText } from "./backupFile";

describe("backupFileName", () => {
  it.each([
    // Near midnight the UTC date differs from the local one in most zones.
    ["2026-03-01T23:59:59.999Z", "orvello-library-2026-03-01.json"],
    ["2026-03-02T00:00:00.000Z", "orvello-library-2026-03-02.json"],
    ["2026-03-01T23:30:00.000-02:00", "orvello-library-2026-03-02.json"],
    ["2026-03-02T00:30:00.000+03:00", "orvello-library-2026-03-01.json"],
  ])("at %s is %s", (time, name) => {
    expect(backupFileName(Date.parse(time))).toBe(name);
  });
});

describe("readBackupText", () => {
  const utf8 = (text: string) => new TextEncoder().encode(text);
  it.each<[string, BlobPart[], string]>([
    ["UTF-8 text as it is", [utf8('{"title":"Вечір ✓"}')], '{"title":"Вечір ✓"}'],
    ["a leading byte-order mark dropped", [new Uint8Array([0xef, 0xbb, 0xbf]), utf8("{}")], "{}"],
    ["text that is not UTF-8 as nothing", [new Uint8Array([0x7b, 0x22, 0xe9, 0x22, 0x7d])], ""],
    ["an empty file as nothing", [], ""],
  ])("reads %s", async (_, parts, text) => {
    expect(await readBackupText(new Blob(parts))).toBe(text);
  });

  it("refuses a file over the limit without reading it", async () => {
    const file = new Blob([utf8("{}")]);
    Object.defineProperty(file, "size", { value: MAX_BACKUP_BYTES + 1 });
    expect(await readBackupText(file)).toBe("");
  });
});
