import { ListVideo } from "lucide-react";
import { useTranslation } from "react-i18next";
import { playlistPath } from "../paths";
import type { Playlist } from "../records";
import { RouteLink } from "../videos/RouteLink";
import { VideoThumbnail } from "../videos/VideoThumbnail";

/** A playlist as a card: its picture on a stack of two bars, the number of videos and the title. */
export function PlaylistCard({ playlist }: { playlist: Playlist }) {
  const { t } = useTranslation();
  return (
    <article className="group flex min-w-0 flex-col">
      <RouteLink to={playlistPath(playlist.id)} draggable={false} aria-label={playlist.title} className="block rounded-xl">
        <div className="relative pt-2 transition-transform duration-200 group-hover:scale-[1.015]">
          <div aria-hidden className="absolute inset-x-4 top-0 h-4 rounded-t-lg bg-fg/15" />
          <div aria-hidden className="absolute inset-x-2 top-1 h-4 rounded-t-lg bg-fg/25" />
          <div className="relative">
            <VideoThumbnail url={playlist.thumbnailUrl} className="ring-1 ring-line" />
            <span className="absolute right-2 bottom-2 inline-flex items-center gap-1 rounded-md bg-black/75 px-1.5 py-0.5 text-[11px] font-medium text-white">
              <ListVideo size={12} aria-hidden />
              {t("playlists.videoCount", { count: playlist.videoCount })}
            </span>
          </div>
        </div>
        <h3 className="mt-2.5 line-clamp-2 text-[13.5px] leading-snug font-semibold text-fg">{playlist.title}</h3>
      </RouteLink>
      <span className="mt-0.5 text-[12px] text-fg-3">{t("playlists.playlist")}</span>
    </article>
  );
}
