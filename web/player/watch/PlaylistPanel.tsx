// The playlist beside the video: where it stands in it, its neighbours, the
// viewer's order, the other playlists it is in, and the list itself with the
// current video a third of the way down.
import { ChevronLeft, ChevronRight } from "lucide-react";
import { useLayoutEffect, useRef } from "react";
import { useTranslation } from "react-i18next";
import { Link, useNavigate } from "react-router";
import {
  playlistPath,
  PlaylistOrderToggle,
  PlaylistVideoRow,
  playlistWatchPath,
  type Playlist,
  type PlaylistRef,
  type Video,
} from "../../catalogue";
import { IconButton } from "../../kit/ui";

export interface PlaylistPanelProps {
  playlist: Playlist;
  /** In the viewer's order. */
  videos: readonly Video[];
  /** This video's place in them. */
  index: number;
  /** The video's other playlists. */
  others: readonly PlaylistRef[];
  onPick(playlistId: string): void;
}

export function PlaylistPanel({ playlist, videos, index, others, onPick }: PlaylistPanelProps) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const list = useRef<HTMLDivElement>(null);
  const currentRow = useRef<HTMLAnchorElement>(null);
  const previous = videos[index - 1];
  const next = videos[index + 1];

  useLayoutEffect(() => {
    const box = list.current;
    const row = currentRow.current;
    if (!box || !row) return;
    box.scrollTop = Math.max(0, row.offsetTop - box.clientHeight / 3);
  }, [index]);

  return (
    <aside aria-label={t("playlists.playlist")} className="rounded-2xl border border-line bg-surface p-3">
      <div className="px-1">
        <div className="text-[11.5px] font-medium tracking-wide text-fg-3 uppercase">{t("playlists.playlist")}</div>
        <Link to={playlistPath(playlist.id)} className="mt-0.5 line-clamp-2 text-[14px] font-semibold text-fg hover:underline">
          {playlist.title}
        </Link>
        <div className="mt-2 flex items-center gap-1">
          <span className="mr-auto text-[12.5px] text-fg-2 tabular-nums">
            {t("playlists.position", { current: index + 1, total: videos.length })}
          </span>
          <IconButton
            label={t("playlists.previous")}
            disabled={!previous}
            onClick={() => previous && void navigate(playlistWatchPath(previous.id, playlist.id))}
          >
            <ChevronLeft size={17} aria-hidden />
          </IconButton>
          <IconButton
            label={t("playlists.next")}
            disabled={!next}
            onClick={() => next && void navigate(playlistWatchPath(next.id, playlist.id))}
          >
            <ChevronRight size={17} aria-hidden />
          </IconButton>
        </div>
        <PlaylistOrderToggle playlistId={playlist.id} className="mt-2" />
        {others.length > 0 && (
          <div className="mt-3 flex flex-wrap items-center gap-1.5 text-[12px] text-fg-2">
            <span>{t("playlists.alsoIn")}</span>
            {others.map((other) => (
              <button
                key={other.id}
                type="button"
                title={t("playlists.videoCount", { count: other.videoCount })}
                onClick={() => onPick(other.id)}
                className="rounded-full bg-surface-2 px-2.5 py-1 text-fg hover:brightness-95"
              >
                {other.title} · {other.videoCount}
              </button>
            ))}
          </div>
        )}
      </div>
      <div ref={list} className="relative mt-3 max-h-[min(600px,calc(100vh-200px))] overflow-y-auto">
        {/* A playlist may hold a video more than once: its rows are keyed by place. */}
        {videos.map((video, position) => (
          <PlaylistVideoRow
            key={`${position}:${video.id}`}
            ref={position === index ? currentRow : undefined}
            video={video}
            playlistId={playlist.id}
            index={position}
            current={position === index}
            compact
          />
        ))}
      </div>
    </aside>
  );
}
