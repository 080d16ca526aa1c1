// Timecodes in comment text ("1:02:03", "12:34"): where they are and how
// many seconds each one means.

/** One or two digits and a colon, optionally twice, then two digits the first of which is 0 to 5; never touching a digit or colon. */
export const TIMECODE_PATTERN = "(?<![\\d:])((?:\\d{1,2}:)?\\d{1,2}:[0-5]\\d)(?![\\d:])";

export type TimecodePart = { kind: "text"; text: string } | { kind: "timecode"; text: string; seconds: number };

export function timecodeSeconds(timecode: string): number {
  return timecode.split(":").reduce((total, part) => total * 60 + Number(part), 0);
}

/**
 * The text cut into plain runs and timecodes; a timecode beyond a known
 * duration (not 0 or missing) stays plain text.
 */
export function splitTimecodes(text: string, duration: number | null | undefined): TimecodePart[] {
  const parts: TimecodePart[] = [];
  let plain = "";
  let last = 0;
  for (const match of text.matchAll(new RegExp(TIMECODE_PATTERN, "g"))) {
    const seconds = timecodeSeconds(match[0]);
    const index = match.index ?? 0;
    if (duration && seconds > duration) continue;
    plain += text.slice(last, index);
    if (plain !== "") parts.push({ kind: "text", text: plain });
    plain = "";
    parts.push({ kind: "timecode", text: match[0], seconds });
    last = index + match[0].length;
  }
  plain += text.slice(last);
  if (plain !== "") parts.push({ kind: "text", text: plain });
  return parts;
}
