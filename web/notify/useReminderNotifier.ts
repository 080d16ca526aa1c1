// Announces reminded streams that are about to start or whose recording is
// available, checking every minute while reminders exist.
import { useEffect, useRef } from "react";
import { useTranslation } from "react-i18next";
import { catalogue } from "../catalogue";
import { useLibraryActions, useLibrarySelector, type Library } from "../library";
import { evaluateReminders } from "./evaluateReminders";
import { notify } from "./notify";
import { startPoller } from "./startPoller";

export const REMINDER_PERIOD_MS = 60_000;
/** Ids per look-up request. */
export const IDS_PER_LOOKUP = 50;

const selectReminders = (library: Library) => library.reminders;

function pieces<T>(list: readonly T[], size: number): T[][] {
  const result: T[][] = [];
  for (let start = 0; start < list.length; start += size) result.push(list.slice(start, start + size));
  return result;
}

export function useReminderNotifier(): void {
  const reminders = useLibrarySelector(selectReminders);
  const { dropReminders } = useLibraryActions();
  const { t } = useTranslation();
  // The answer is weighed against the reminders as they are when it arrives.
  const latestReminders = useRef(reminders);
  useEffect(() => {
    latestReminders.current = reminders;
  }, [reminders]);

  const active = reminders.length > 0;
  const reminderKey = reminders.map((entry) => entry.id).join(",");

  useEffect(() => {
    if (!active || catalogue.isDemo) return undefined;
    return startPoller(REMINDER_PERIOD_MS, async (stillWanted) => {
      const ids = latestReminders.current.map((entry) => entry.id);
      const answers = await Promise.all(pieces(ids, IDS_PER_LOOKUP).map((piece) => catalogue.getVideosByIds(piece)));
      if (!stillWanted()) return;
      const { starting, finished, done } = evaluateReminders(latestReminders.current, answers.flat(), Date.now());
      for (const video of starting) notify(t("notify.reminderTitle", { channel: video.channelTitle }), video.title);
      for (const video of finished) notify(t("notify.reminderRecordTitle", { channel: video.channelTitle }), video.title);
      if (done.length > 0) dropReminders(done);
    });
    // A new or removed reminder restarts the checker, so it is looked up soon.
  }, [active, reminderKey, t, dropReminders]);
}
