import { useCallback } from "react";
import { hasEntry, useLibraryActions, useLibrarySelector } from "../../library";
import { ensureNotifyPermission } from "../../kit/notifications";
import type { Video } from "../records";
import { reminderAvailable } from "./cardState";

export interface ReminderToggle {
  available: boolean;
  on: boolean;
  toggle(): void;
}

/**
 * A video's reminder. Setting one asks for notification permission without
 * waiting for the answer: the reminder is kept whatever the user says.
 */
export function useReminderToggle(video: Pick<Video, "id" | "liveStatus">): ReminderToggle {
  const { id, liveStatus } = video;
  const on = useLibrarySelector((library) => hasEntry(library.reminders, id));
  const { toggleReminder } = useLibraryActions();
  const toggle = useCallback(() => {
    if (!on) void ensureNotifyPermission();
    toggleReminder(id);
  }, [on, id, toggleReminder]);
  return { available: reminderAvailable(liveStatus, on), on, toggle };
}
