// Which reminded streams are starting or over, and which reminders are done.
import type { Video } from "../catalogue";
import type { LibraryEntry } from "../library";

export interface ReminderCheck {
  starting: Video[];
  finished: Video[];
  /** Reminder ids to remove from the library. */
  done: string[];
}

/** An upcoming stream counts as starting this long before its scheduled start. */
export const STARTING_WINDOW_MS = 300_000;
/** A reminder whose video the catalogue no longer returns goes once it is older than this. */
export const MISSING_REMINDER_MS = 1_209_600_000;

export function evaluateReminders(reminders: readonly LibraryEntry[], videos: readonly Video[], now: number): ReminderCheck {
  const byId = new Map<string, Video>();
  for (const video of videos) if (!byId.has(video.id)) byId.set(video.id, video);

  const check: ReminderCheck = { starting: [], finished: [], done: [] };
  // A video reminded twice (a library read from an old backup can repeat an
  // entry) is announced once; both reminders go.
  const announced = new Set<string>();
  const announce = (list: Video[], video: Video) => {
    if (!announced.has(video.id)) list.push(video);
    announced.add(video.id);
  };
  for (const reminder of reminders) {
    const video = byId.get(reminder.id);
    if (!video) {
      if (now - reminder.at > MISSING_REMINDER_MS) check.done.push(reminder.id);
      continue;
    }
    // No scheduled start reads as NaN: never within the window.
    const start = Date.parse(video.scheduledStartAt ?? "");
    if (video.liveStatus === "live" || (video.liveStatus === "upcoming" && start - now <= STARTING_WINDOW_MS)) {
      announce(check.starting, video);
      check.done.push(reminder.id);
    } else if (video.liveStatus !== "upcoming") {
      announce(check.finished, video);
      check.done.push(reminder.id);
    }
  }
  return check;
}
