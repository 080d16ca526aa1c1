import clsx from "clsx";
import { ArrowDownUp } from "lucide-react";
import { useTranslation } from "react-i18next";
import { setPlaylistNewestFirst, usePlaylistNewestFirst } from "./playlistOrder";

/** The choice between the author's order and newest first, for one playlist. */
export function PlaylistOrderToggle({ playlistId, className }: { playlistId: string; className?: string }) {
  const { t } = useTranslation();
  const newest = usePlaylistNewestFirst(playlistId);
  const option = (value: boolean, label: string) => (
    <button
      type="button"
      aria-pressed={newest === value}
      onClick={() => setPlaylistNewestFirst(playlistId, value)}
      className={clsx(
        "h-7 rounded-md px-3 text-[12.5px] font-medium transition-colors duration-150",
        newest === value ? "bg-surface text-fg shadow-sm ring-1 ring-line" : "text-fg-2 hover:text-fg",
      )}
    >
      {label}
    </button>
  );
  return (
    <div className={clsx("flex items-center gap-2", className)}>
      <ArrowDownUp size={15} aria-hidden className="shrink-0 text-fg-3" />
      <div role="group" aria-label={t("playlists.order")} className="inline-flex rounded-lg bg-surface-2 p-0.5">
        {option(false, t("playlists.orderAuthor"))}
        {option(true, t("playlists.orderNewest"))}
      </div>
    </div>
  );
}
