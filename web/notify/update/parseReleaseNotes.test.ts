// @vitest-environment node
import { describe, expect, it } from "vitest";
import { parseReleaseNotes } from "./parseReleaseNotes";

const BY_LANGUAGE = JSON.stringify({ uk: ["Швидший старт", "  ", 7, "Нові теми"], en: ["Faster start", "New topics"] });

describe("parseReleaseNotes", () => {
  it.each<[string, string | null, string, string[]]>([
    ["no notes", null, "en", []],
    ["English lines for en", BY_LANGUAGE, "en", ["Faster start", "New topics"]],
    ["Ukrainian lines for uk, without blanks and non-texts", BY_LANGUAGE, "uk", ["Швидший старт", "Нові теми"]],
    ["Ukrainian lines for ru when ru is missing", BY_LANGUAGE, "ru", ["Швидший старт", "Нові теми"]],
    ["the language's lines by the code's first two letters", JSON.stringify({ ru: ["Быстрее"], uk: ["Швидше"] }), "ru-RU", ["Быстрее"]],
    ["English when neither the language nor uk is there", JSON.stringify({ en: [" kept untrimmed "] }), "ru", [" kept untrimmed "]],
    ["plain lines without bullets or empty lines", "- Faster start\n\n* New topics\n•  Fixes  \n", "en", ["Faster start", "New topics", "Fixes"]],
    ["raw lines when the language's value is no list", '{"en": "Faster start"}', "en", ['{"en": "Faster start"}']],
    ["raw lines for JSON that is no object", '["a", "b"]', "en", ['["a", "b"]']],
    ["raw lines when no language is present", '{"de": ["Schneller"]}', "en", ['{"de": ["Schneller"]}']],
    ["a line that is only a bullet as nothing", "-\n  •  \nReal", "en", ["Real"]],
  ])("%s", (_, notes, language, lines) => {
    expect(parseReleaseNotes(notes, language)).toEqual(lines);
  });
});
