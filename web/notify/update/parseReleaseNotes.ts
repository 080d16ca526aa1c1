// Release notes as lines to show: a JSON object of lines by interface
// language, or plain text with one item a line.

const BULLET = /^\s*[-•*]\s*/;

export function parseReleaseNotes(notes: string | null, language: string): string[] {
  if (notes === null) return [];
  const lines = linesByLanguage(notes, language);
  if (lines) return lines;
  return notes
    .split("\n")
    .map((line) => line.replace(BULLET, "").trim())
    .filter((line) => line !== "");
}

function linesByLanguage(notes: string, language: string): string[] | null {
  let value: unknown;
  try {
    value = JSON.parse(notes);
  } catch {
    return null;
  }
  if (typeof value !== "object" || value === null || Array.isArray(value)) return null;
  const byLanguage = value as Record<string, unknown>;
  const key = [language.slice(0, 2), "uk", "en"].find((candidate) => Object.hasOwn(byLanguage, candidate));
  const lines = key === undefined ? undefined : byLanguage[key];
  if (!Array.isArray(lines)) return null;
  return lines.filter((line): line is string => typeof line === "string" && line.trim() !== "");
}
