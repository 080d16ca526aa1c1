// The watch page: the player slot with its toolbar, up-next, resume, the
// video's details, chapters, support and tags, the comments, and beside
// them the playlist and related videos.
import { Film } from "lucide-react";
import { useCallback, useLayoutEffect, useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate, useParams, useSearchParams } from "react-router";
import {
  catalogue,
  playlistWatchPath,
  useOrderedPlaylistVideos,
  usePlaylist,
  useVideo,
  useVideos,
  useVideoStats,
  VideoCard,
  watchPath,
  type VideoDetail,
} from "../../catalogue";
import { EmptyState, Skeleton } from "../../kit/ui";
import { UpNextBanner } from "../autoplay/UpNextBanner";
import { chooseNextVideo, leftInChain } from "../autoplay/upNext";
import { ChapterList } from "../chapters/ChapterList";
import { CommentsSection } from "../chapters/CommentsSection";
import { currentPosition, getPlayerState, loadVideo } from "../core/playerState";
import type { PlayerVideo } from "../core/playerVideo";
import { PlayerSlot } from "./PlayerSlot";
import { PlaylistPanel } from "./PlaylistPanel";
import { ResumeBanner } from "./ResumeBanner";
import { useStartSeconds } from "./useStartSeconds";
import { WatchRouteShown } from "./watchRoute";
import { SupportBox, TagsBox, VideoActions, VideoMetaLine } from "./VideoDetails";

const RELATED_LIMIT = 8;

/** The route element of "/watch/:id": a fresh page for every id. */
export function WatchPageRoute() {
  const id = useParams().id ?? "";
  const shown = useRef(false);
  useLayoutEffect(() => {
    shown.current = true;
    return () => {
      shown.current = false;
    };
  }, []);
  const routeShown = useCallback(() => shown.current, []);
  return (
    <WatchRouteShown value={routeShown}>
      <WatchPage key={id} id={id} />
    </WatchRouteShown>
  );
}

export function WatchPage({ id }: { id: string }) {
  const { t } = useTranslation();
  const query = useVideo(id);
  const initialStart = useStartSeconds(id);
  if (id !== "" && query.isPending) {
    return (
      <div className="max-w-[1100px]">
        <Skeleton className="aspect-video w-full rounded-2xl" />
        <Skeleton className="mt-4 h-6 w-2/3" />
      </div>
    );
  }
  if (!query.data) return <EmptyState icon={Film} title={t("video.notFound")} hint={t("video.notFoundHint")} />;
  return <WatchContent video={query.data} initialStart={initialStart} />;
}

function WatchContent({ video, initialStart }: { video: VideoDetail; initialStart: number }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const [searchParams] = useSearchParams();
  const [start, setStart] = useState(initialStart);
  const [resumeHidden, setResumeHidden] = useState(false);
  const [picked, setPicked] = useState<string | null>(null);

  const stats = useVideoStats(catalogue.isDemo ? "" : video.id).data;
  const channelVideos = useVideos({ channelId: video.channelId, limit: RELATED_LIMIT + 1 }).data;
  const related = useMemo(
    () => (channelVideos ?? []).filter((other) => other.id !== video.id).slice(0, RELATED_LIMIT),
    [channelVideos, video.id],
  );

  const playlists = video.playlists ?? [];
  const playlistId = picked ?? searchParams.get("list") ?? playlists[0]?.id ?? "";
  const playlistQuery = usePlaylist(playlistId);
  const playlist = playlistQuery.data ?? null;
  const ordered = useOrderedPlaylistVideos(playlistId, playlist?.videos);
  const index = ordered.findIndex((entry) => entry.id === video.id);
  const inPlaylist = playlist !== null && index >= 0;
  const nextInPlaylist = inPlaylist ? ordered[index + 1] : undefined;

  // Until the playlist is known, neither it nor the related videos can say what follows.
  const playlistLoading = playlistId !== "" && playlistQuery.isPending;
  const next = playlistLoading
    ? null
    : chooseNextVideo({
        video,
        playlist: playlist && { id: playlist.playlist.id, videos: ordered, index },
        related,
        skip: leftInChain,
        playlistUrl: playlistWatchPath,
        watchUrl: watchPath,
      });

  const playerVideo: PlayerVideo = { id: video.id, youtubeId: video.youtubeId, title: video.title, channelTitle: video.channelTitle };
  const position = () => (getPlayerState().video?.id === video.id ? currentPosition() : start);
  const upcoming = video.liveStatus === "upcoming";
  const chapters = (stats?.chapters ?? []).filter((chapter) => video.durationSeconds === null || chapter.start < video.durationSeconds);
  const shownRelated = related.slice(0, inPlaylist ? 4 : RELATED_LIMIT);
  const hasSide = inPlaylist || related.length > 0;

  return (
    <div className="grid gap-8 min-[1180px]:grid-cols-[minmax(0,1fr)_300px]">
      <div className="min-w-0">
        <PlayerSlot video={playerVideo} embeddable={video.embeddable} startSeconds={start} />
        <UpNextBanner videoId={video.id} next={next} />
        {start > 0 && !resumeHidden && (
          <ResumeBanner
            start={start}
            onStartOver={() => {
              setStart(0);
              loadVideo(playerVideo, 0, true);
            }}
            onHide={() => setResumeHidden(true)}
          />
        )}
        <h1 className="mt-4 text-[20px] leading-snug font-semibold text-fg select-text">{video.title}</h1>
        <VideoMetaLine video={video} stats={stats} />
        <VideoActions
          video={video}
          next={
            nextInPlaylist && playlist
              ? { title: nextInPlaylist.title, onOpen: () => void navigate(playlistWatchPath(nextInPlaylist.id, playlist.playlist.id)) }
              : null
          }
        />
        {chapters.length > 0 && <ChapterList videoId={video.id} chapters={chapters} />}
        {!upcoming && <SupportBox youtubeId={video.youtubeId} position={position} />}
        <TagsBox video={video} />
        {!catalogue.isDemo && !upcoming && (
          <CommentsSection videoId={video.id} youtubeId={video.youtubeId} count={stats?.commentCount} duration={video.durationSeconds} />
        )}
        {catalogue.isDemo && <p className="mt-6 text-[12.5px] text-fg-3">{t("player.demoNote")}</p>}
      </div>
      {hasSide && (
        <div className="flex min-w-0 flex-col gap-6">
          {inPlaylist && playlist && (
            <PlaylistPanel
              playlist={playlist.playlist}
              videos={ordered}
              index={index}
              others={playlists.filter((entry) => entry.id !== playlist.playlist.id)}
              onPick={setPicked}
            />
          )}
          {related.length > 0 && (
            <aside aria-label={t("video.related")}>
              <h2 className="mb-3 text-[14px] font-semibold text-fg">{t("video.related")}</h2>
              <div className="grid grid-cols-[repeat(auto-fill,minmax(210px,1fr))] gap-4 min-[1180px]:grid-cols-1">
                {shownRelated.map((other) => (
                  <VideoCard key={other.id} video={other} />
                ))}
              </div>
            </aside>
          )}
        </div>
      )}
    </div>
  );
}
