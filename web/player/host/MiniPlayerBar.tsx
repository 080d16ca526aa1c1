// The mini player's header and its resize grip.
import { Maximize2, Pause, Play, X } from "lucide-react";
import { useRef, type PointerEvent } from "react";
import { useTranslation } from "react-i18next";
import { IconButton } from "../../kit/ui";
import type { PlayerVideo } from "../core/playerVideo";

export interface MiniPlayerBarProps {
  video: PlayerVideo;
  playing: boolean;
  onOpen(): void;
  onPlay(): void;
  onPause(): void;
  onClose(): void;
}

export function MiniPlayerBar({ video, playing, onOpen, onPlay, onPause, onClose }: MiniPlayerBarProps) {
  const { t } = useTranslation();
  return (
    <div className="flex h-10 shrink-0 items-center gap-1 pr-1.5 pl-7 text-white">
      <button type="button" onClick={onOpen} title={video.title} className="min-w-0 flex-1 text-left leading-tight">
        <span className="block truncate text-[12.5px] font-semibold">{video.title}</span>
        <span className="block truncate text-[11px] text-white/65">{video.channelTitle}</span>
      </button>
      {playing ? (
        <IconButton label={t("player.pause")} onClick={onPause} className="text-white/85 hover:bg-white/10 hover:text-white">
          <Pause size={16} aria-hidden />
        </IconButton>
      ) : (
        <IconButton label={t("player.play")} onClick={onPlay} className="text-white/85 hover:bg-white/10 hover:text-white">
          <Play size={16} aria-hidden />
        </IconButton>
      )}
      <IconButton label={t("player.expand")} onClick={onOpen} className="text-white/85 hover:bg-white/10 hover:text-white">
        <Maximize2 size={15} aria-hidden />
      </IconButton>
      <IconButton label={t("player.close")} onClick={onClose} className="text-white/85 hover:bg-white/10 hover:text-white">
        <X size={16} aria-hidden />
      </IconButton>
    </div>
  );
}

export interface ResizeGripProps {
  width: number;
  /** The width while the grip is dragged. */
  onResize(width: number): void;
  onDragChange(dragging: boolean): void;
  /** The drag ended at this width. */
  onDone(width: number): void;
  clamp(width: number): number;
}

/** The top-left corner: dragging it left widens the mini player. */
export function ResizeGrip({ width, onResize, onDragChange, onDone, clamp }: ResizeGripProps) {
  const { t } = useTranslation();
  const drag = useRef<{ x: number; width: number; last: number } | null>(null);
  const end = (event: PointerEvent<HTMLDivElement>) => {
    const current = drag.current;
    if (!current) return;
    drag.current = null;
    event.currentTarget.releasePointerCapture(event.pointerId);
    onDragChange(false);
    onDone(current.last);
  };
  return (
    <div
      role="separator"
      aria-label={t("player.resize")}
      title={t("player.resize")}
      className="absolute top-0 left-0 z-20 size-6 cursor-nwse-resize touch-none rounded-tl-2xl"
      onPointerDown={(event) => {
        event.currentTarget.setPointerCapture(event.pointerId);
        drag.current = { x: event.clientX, width, last: width };
        onDragChange(true);
      }}
      onPointerMove={(event) => {
        const current = drag.current;
        if (!current) return;
        current.last = clamp(current.width + (current.x - event.clientX));
        onResize(current.last);
      }}
      onPointerUp={end}
      onPointerCancel={end}
    >
      <svg viewBox="0 0 12 12" aria-hidden className="m-1.5 size-3 text-white/60">
        <path d="M1 11V1h10" fill="none" stroke="currentColor" strokeWidth="1.6" />
      </svg>
    </div>
  );
}
