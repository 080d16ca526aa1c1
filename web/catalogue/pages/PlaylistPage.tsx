import { ListVideo, Play, RotateCcw } from "lucide-react";
import { useTranslation } from "react-i18next";
import { useNavigate, useParams } from "react-router";
import { useLibrarySelector, type Library } from "../../library";
import { Button, EmptyState, QueryState, Skeleton } from "../../kit/ui";
import { usePlaylist } from "../dataHooks";
import { PlaylistOrderToggle } from "../playlists/PlaylistOrderToggle";
import { useOrderedPlaylistVideos } from "../playlists/playlistOrder";
import { channelPath, playlistWatchPath } from "../paths";
import { playlistContinueTarget } from "../playlists/playlistProgress";
import { PlaylistVideoRow } from "../playlists/PlaylistVideoRow";
import type { PlaylistDetail } from "../records";
import { RouteLink } from "../videos/RouteLink";
import { useRenderedCount } from "../videos/useRenderedCount";

/** Rows added to the page per frame: a playlist can hold a thousand videos. */
const ROWS_PER_FRAME = 50;

export function PlaylistPage() {
  const { t } = useTranslation();
  const id = useParams().id ?? "";
  const playlist = usePlaylist(id);
  return (
    <QueryState
      query={playlist}
      loading={
        <div className="max-w-4xl" aria-busy="true">
          <Skeleton className="h-8 w-2/3" />
          <Skeleton className="mt-3 h-4 w-1/3" />
          {Array.from({ length: 6 }, (_, index) => (
            <Skeleton key={index} className="mt-3 h-[90px] rounded-xl" />
          ))}
        </div>
      }
      isEmpty={(detail) => detail === null || detail.videos.length === 0}
      empty={<EmptyState icon={ListVideo} title={t("playlists.notFound")} hint={t("common.notFoundHint")} />}
    >
      {(detail) => <PlaylistView detail={detail!} />}
    </QueryState>
  );
}

function PlaylistView({ detail }: { detail: PlaylistDetail }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { playlist } = detail;
  const videos = useOrderedPlaylistVideos(playlist.id, detail.videos);
  // Only the target's id is read, so a position report re-renders the page only when the target moves.
  const targetId = useLibrarySelector((library: Library) => playlistContinueTarget(library, videos)?.id ?? null);
  const targetIndex = targetId === null ? -1 : videos.findIndex((video) => video.id === targetId);
  const first = videos[0]!;
  const rendered = useRenderedCount(videos.length, ROWS_PER_FRAME);
  const play = (videoId: string) => void navigate(playlistWatchPath(videoId, playlist.id));

  return (
    <div className="max-w-4xl">
      <div className="flex items-center gap-1.5 text-[11.5px] font-semibold tracking-wide text-fg-3 uppercase">
        <ListVideo size={14} aria-hidden />
        {t("playlists.playlist")}
      </div>
      <h1 className="mt-1 text-[26px] leading-tight font-bold tracking-tight text-fg">{playlist.title}</h1>
      <p className="mt-1 flex flex-wrap items-center gap-1.5 text-[13px] text-fg-2">
        <RouteLink to={channelPath(playlist.channelId)} className="font-medium hover:text-fg">
          {playlist.channelTitle}
        </RouteLink>
        <span aria-hidden>·</span>
        <span>{t("playlists.videoCount", { count: videos.length })}</span>
      </p>
      <div className="mt-4 flex flex-wrap items-center gap-2">
        {targetIndex >= 0 ? (
          <>
            <Button variant="primary" onClick={() => play(targetId!)}>
              <Play size={16} aria-hidden />
              {t("playlists.continue", { index: targetIndex + 1 })}
            </Button>
            <Button onClick={() => play(first.id)}>
              <RotateCcw size={16} aria-hidden />
              {t("playlists.fromStart")}
            </Button>
          </>
        ) : (
          <Button variant="primary" onClick={() => play(first.id)}>
            <Play size={16} aria-hidden />
            {t("playlists.play")}
          </Button>
        )}
      </div>
      <PlaylistOrderToggle playlistId={playlist.id} className="mt-4" />
      <ol className="mt-3 flex flex-col gap-1">
        {videos.slice(0, rendered).map((video, index) => (
          // A video may stand in a playlist twice; rows far off screen skip layout and paint.
          <li key={`${index}:${video.id}`} className="[contain-intrinsic-size:auto_106px] [content-visibility:auto]">
            <PlaylistVideoRow video={video} playlistId={playlist.id} index={index} />
          </li>
        ))}
      </ol>
    </div>
  );
}
