import type { Chapter } from "../../catalogue";

/** Half a second of slack: a chapter counts as reached just before its start. */
const REACH_SECONDS = 0.5;

/** The index of the last chapter, in list order, that the position reached; −1 for none. */
export function currentChapterIndex(chapters: readonly Chapter[], position: number | null): number {
  if (position === null) return -1;
  let current = -1;
  chapters.forEach((chapter, index) => {
    if (chapter.start <= position + REACH_SECONDS) current = index;
  });
  return current;
}
