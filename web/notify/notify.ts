// Sending system notifications with catalogue text in them. Titles come from
// outside: the texts are made plain single lines of bounded length, so a
// notification stays readable whatever a title holds.
import { showNotification } from "../kit/notifications";
import type { Notice } from "./notices";

export const TITLE_MAX_LENGTH = 120;
export const BODY_MAX_LENGTH = 400;

// Embeddings, overrides and isolates: one left open would turn the rest of
// the text around (marks, which only nudge neighbouring characters, stay).
const BIDI_CONTROLS = /[\u202A-\u202E\u2066-\u2069]/g;
// Line breaks, tabs and other control characters read as one space.
const BREAKS = /[\s\u0000-\u001F\u007F-\u009F]+/g;

/** `text` on one line; past `max` characters it is cut and ends with an ellipsis. */
export function plainText(text: string, max: number): string {
  const line = text.replace(BIDI_CONTROLS, "").replace(BREAKS, " ").trim();
  const kept: string[] = [];
  for (const char of line) {
    if (kept.length === max) return `${kept.join("").trimEnd()}…`;
    // A lone surrogate cannot be sent as UTF-8.
    const code = char.charCodeAt(0);
    kept.push(char.length === 1 && code >= 0xd800 && code <= 0xdfff ? "\uFFFD" : char);
  }
  return kept.join("");
}

/** Sends each in order without waiting: a notification that cannot be shown is simply lost. */
export function sendNotices(notices: readonly Notice[]): void {
  for (const { title, body } of notices) {
    void showNotification(plainText(title, TITLE_MAX_LENGTH), plainText(body, BODY_MAX_LENGTH));
  }
}
