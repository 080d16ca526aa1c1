// Announces reminded streams that are about to start or whose recording is
// available, checking every minute while reminders exist.
import { useEffect, useRef } from "react";
import { useTranslation } from "react-i18next";
import { catalogue, videosByIdsInPieces } from "../catalogue";
import { useLibraryActions, useLibrarySelector, type Library } from "../library";
import { evaluateReminders } from "./evaluateReminders";
import { noticesFor } from "./notices";
import { sendNotices } from "./notify";
import { startPoller } from "./startPoller";

const REMINDER_PERIOD_MS = 60_000;

const selectReminders = (library: Library) => library.reminders;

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
      const videos = await videosByIdsInPieces(catalogue, ids);
      if (!stillWanted()) return;
      const { starting, finished, done } = evaluateReminders(latestReminders.current, videos, Date.now());
      sendNotices(noticesFor({ kind: "reminders", starting, finished }, t));
      if (done.length > 0) dropReminders(done);
    });
    // A new or removed reminder restarts the checker, so it is looked up soon.
  }, [active, reminderKey, t, dropReminders]);
}
