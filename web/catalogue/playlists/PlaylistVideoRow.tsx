import clsx from "clsx";
import { Check } from "lucide-react";
import { memo, type Ref } from "react";
import { useTranslation } from "react-i18next";
import { useLibrarySelector, type Library } from "../../library";
import { useSettingsSelector } from "../../kit/SettingsProvider";
import { formatDuration, formatRelativeTime } from "../format";
import type { Video } from "../records";
import { RouteLink } from "../videos/RouteLink";
import { VideoThumbnail } from "../videos/VideoThumbnail";
import { playlistWatchPath } from "../paths";
import { playlistItemProgress, type PlaylistItemProgress } from "./playlistProgress";

export interface PlaylistVideoRowProps {
  video: Video;
  playlistId: string;
  /** Position in the list shown, from 0. */
  index: number;
  current?: boolean;
  compact?: boolean;
  ref?: Ref<HTMLAnchorElement>;
}

const sameProgress = (a: PlaylistItemProgress, b: PlaylistItemProgress) =>
  a.started === b.started && a.finished === b.finished && a.ratio === b.ratio;

/** One video of a playlist as a row: its number, picture, title and how far it was watched. */
export const PlaylistVideoRow = memo(function PlaylistVideoRow({ video, playlistId, index, current = false, compact = false, ref }: PlaylistVideoRowProps) {
  const uiLanguage = useSettingsSelector((settings) => settings.uiLanguage);
  const progress = useLibrarySelector((library: Library) => playlistItemProgress(library, video.id), sameProgress);
  const duration = formatDuration(video.durationSeconds);
  return (
    <RouteLink
      ref={ref}
      to={playlistWatchPath(video.id, playlistId)}
      draggable={false}
      aria-current={current ? "true" : undefined}
      className={clsx(
        "flex items-center gap-3 rounded-xl transition-colors duration-150",
        compact ? "p-1.5" : "p-2",
        current ? "bg-accent-soft" : "hover:bg-surface-2",
      )}
    >
      <span className={clsx("w-6 shrink-0 text-center text-[12.5px] tabular-nums", current ? "font-semibold text-accent" : "text-fg-3")}>
        {index + 1}
      </span>
      <div className={clsx("relative shrink-0", compact ? "w-[104px]" : "w-40")}>
        <VideoThumbnail url={video.thumbnailUrl} className={compact ? "rounded-lg" : undefined} />
        {duration !== "" && (
          <span className="absolute right-1 bottom-1 rounded bg-black/75 px-1 text-[10.5px] font-medium text-white tabular-nums">{duration}</span>
        )}
        {progress.ratio !== undefined && !progress.finished && (
          <div className="absolute inset-x-0 bottom-0 h-[3px] overflow-hidden rounded-b-lg bg-black/35">
            <div data-progress className="h-full bg-accent" style={{ width: `${progress.ratio * 100}%` }} />
          </div>
        )}
      </div>
      <div className="min-w-0 flex-1">
        <div className={clsx("line-clamp-2 leading-snug font-medium text-fg", compact ? "text-[12.5px]" : "text-[13.5px]")}>{video.title}</div>
        <div className="mt-1 flex items-center gap-1.5 text-[12px] text-fg-3">
          {progress.finished && <WatchedMark compact={compact} />}
          {!compact && <span>{formatRelativeTime(video.publishedAt, uiLanguage)}</span>}
        </div>
      </div>
    </RouteLink>
  );
});

// Apart from the row, so that only finished rows look up a text: a playlist can have a thousand rows.
function WatchedMark({ compact }: { compact: boolean }) {
  const { t } = useTranslation();
  const watched = t("playlists.watched");
  return (
    <span title={watched} className="inline-flex items-center gap-1 text-accent">
      <Check size={13} strokeWidth={2.4} aria-hidden />
      {compact ? <span className="sr-only">{watched}</span> : watched}
    </span>
  );
}
