import { Gauge } from "lucide-react";
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { buttonClass, Menu, MenuCheckItem, MenuContent, MenuLabel, MenuTrigger } from "../../kit/ui";
import { formatRate, SPEED_CHOICES } from "../core/playbackRate";

export interface PlayerToolbarProps {
  rate: number;
  onChange(rate: number): void;
  /** Controls beside the speed menu. */
  extras?: ReactNode;
  /** Controls at the right end. */
  children?: ReactNode;
}

/** The row under the player: speed, the extras, and the buttons on the right. */
export function PlayerToolbar({ rate, onChange, extras, children }: PlayerToolbarProps) {
  const { t, i18n } = useTranslation();
  const language = i18n.language;
  const rateText = formatRate(rate, language);
  return (
    <div className="mt-3 flex flex-wrap items-center gap-2">
      <Menu>
        <MenuTrigger
          aria-label={`${t("player.speed")}: ${rateText}`}
          title={`${t("player.speed")} (Shift + < / >)`}
          className={buttonClass(rate !== 1 ? "secondaryOn" : "secondary", "md", "tabular-nums")}
        >
          <Gauge size={15} aria-hidden />
          {rateText}
        </MenuTrigger>
        <MenuContent align="start">
          <MenuLabel>{t("player.speed")}</MenuLabel>
          {SPEED_CHOICES.map((choice) => (
            <MenuCheckItem key={choice} checked={choice === rate} onSelect={() => onChange(choice)}>
              {choice === 1 ? `${formatRate(1, language)} · ${t("player.resetSpeed")}` : formatRate(choice, language)}
            </MenuCheckItem>
          ))}
        </MenuContent>
      </Menu>
      {extras}
      <div className="ml-auto flex items-center gap-2">{children}</div>
    </div>
  );
}
