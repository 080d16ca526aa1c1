import { RotateCcw, X } from "lucide-react";
import { useTranslation } from "react-i18next";
import { formatDuration } from "../../catalogue";
import { Button, IconButton } from "../../kit/ui";

export interface ResumeBannerProps {
  start: number;
  onStartOver(): void;
  onHide(): void;
}

/** Says where playback starts; the player starts there on its own. */
export function ResumeBanner({ start, onStartOver, onHide }: ResumeBannerProps) {
  const { t } = useTranslation();
  return (
    <div className="mt-3 flex flex-wrap items-center gap-3 rounded-xl border border-line bg-surface px-4 py-2 text-[13px] text-fg-2">
      <span className="min-w-0 flex-1">{t("player.resumeFrom", { time: formatDuration(start) })}</span>
      <Button size="sm" onClick={onStartOver}>
        <RotateCcw size={14} aria-hidden />
        {t("player.startOver")}
      </Button>
      <IconButton label={t("player.hideResume")} onClick={onHide}>
        <X size={16} aria-hidden />
      </IconButton>
    </div>
  );
}
