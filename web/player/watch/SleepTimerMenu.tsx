import { Moon } from "lucide-react";
import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { buttonClass, Menu, MenuCheckItem, MenuContent, MenuItem, MenuLabel, MenuSeparator, MenuTrigger } from "../../kit/ui";
import { setSleepTimer, SLEEP_CHOICES, useAutoplayState } from "../autoplay/autoplayState";

/** Whole seconds until the deadline, refreshed every second; null without one. */
export function useSleepCountdown(deadline: number | null): number | null {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    if (deadline === null) return;
    setNow(Date.now());
    const timer = setInterval(() => setNow(Date.now()), 1000);
    return () => clearInterval(timer);
  }, [deadline]);
  return deadline === null ? null : Math.max(0, Math.round((deadline - now) / 1000));
}

const clock = (seconds: number) => `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, "0")}`;

export function SleepTimerMenu() {
  const { t } = useTranslation();
  const { sleepAt } = useAutoplayState();
  const left = useSleepCountdown(typeof sleepAt === "number" ? sleepAt : null);
  const text = sleepAt === "end" ? t("sleep.endShort") : left !== null ? clock(left) : t("sleep.label");
  return (
    <Menu>
      <MenuTrigger
        aria-label={t("sleep.label")}
        title={t("sleep.hint")}
        className={buttonClass(sleepAt !== null ? "secondaryOn" : "secondary", "md", "tabular-nums")}
      >
        <Moon size={15} aria-hidden />
        {text}
      </MenuTrigger>
      <MenuContent align="start">
        <MenuLabel>{t("sleep.title")}</MenuLabel>
        {SLEEP_CHOICES.map((minutes) => (
          <MenuItem key={minutes} onSelect={() => setSleepTimer(minutes)}>
            {t("sleep.minutes", { count: minutes })}
          </MenuItem>
        ))}
        <MenuCheckItem checked={sleepAt === "end"} onSelect={() => setSleepTimer("end")}>
          {t("sleep.end")}
        </MenuCheckItem>
        {sleepAt !== null && (
          <>
            <MenuSeparator />
            <MenuItem onSelect={() => setSleepTimer(null)}>{t("sleep.off")}</MenuItem>
          </>
        )}
      </MenuContent>
    </Menu>
  );
}
