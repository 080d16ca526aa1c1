import { Bell, BellRing } from "lucide-react";
import { useTranslation } from "react-i18next";
import { useReminderToggle, type Video } from "../../catalogue";
import { Button } from "../../kit/ui";

/** The reminder of a scheduled video, while one can be set or is set. */
export function ReminderButton({ video }: { video: Pick<Video, "id" | "liveStatus"> }) {
  const { t } = useTranslation();
  const reminder = useReminderToggle(video);
  if (!reminder.available) return null;
  return (
    <Button
      variant={reminder.on ? "primary" : "secondary"}
      aria-pressed={reminder.on}
      title={t(reminder.on ? "reminders.remove" : "reminders.hint")}
      onClick={reminder.toggle}
    >
      {reminder.on ? <BellRing size={15} aria-hidden /> : <Bell size={15} aria-hidden />}
      {t(reminder.on ? "reminders.on" : "reminders.short")}
    </Button>
  );
}
