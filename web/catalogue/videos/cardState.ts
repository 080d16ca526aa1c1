// What a video card shows, derived from the video, the settings and the
// library; kept apart from the markup so the rules can be checked directly.
import { formatDateTime, formatDuration, formatRelativeTime } from "../format";
import type { LiveStatus, Video } from "../records";

export type CornerBadge = { kind: "live" } | { kind: "upcoming" } | { kind: "duration"; text: string } | null;

/** Live beats scheduled beats the length; an unknown length shows nothing. */
export function cornerBadge(video: Pick<Video, "liveStatus" | "durationSeconds">): CornerBadge {
  if (video.liveStatus === "live") return { kind: "live" };
  if (video.liveStatus === "upcoming") return { kind: "upcoming" };
  const text = formatDuration(video.durationSeconds);
  return text === "" ? null : { kind: "duration", text };
}

/** The filled width of the progress bar in percent, or null for no bar. */
export function progressPercent(ratio: number | null): number | null {
  return ratio !== null && ratio > 0 ? Math.min(100, ratio * 100) : null;
}

/** The language badge shows with several content languages, and always for an undetected language. */
export function showsLanguageBadge(language: string, contentLanguageCount: number): boolean {
  return contentLanguageCount > 1 || language === "und";
}

/** A scheduled video's start, else how long ago it was published. */
export function cardDate(video: Pick<Video, "liveStatus" | "scheduledStartAt" | "publishedAt">, locale: string, now?: number): string {
  if (video.liveStatus === "upcoming" && video.scheduledStartAt) return formatDateTime(video.scheduledStartAt, locale);
  return formatRelativeTime(video.publishedAt, locale, now);
}

/** A reminder can be set on a scheduled video; one that is set stays cancellable. */
export function reminderAvailable(liveStatus: LiveStatus, on: boolean): boolean {
  return liveStatus === "upcoming" || on;
}
