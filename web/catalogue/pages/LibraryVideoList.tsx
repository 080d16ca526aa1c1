import type { LucideIcon } from "lucide-react";
import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { Button, EmptyState, LoadError } from "../../kit/ui";
import { useVideosByIds } from "../dataHooks";
import { VideoGridSkeleton } from "../videos/skeletons";
import { useRenderedCount } from "../videos/useRenderedCount";
import { VideoCard } from "../videos/VideoCard";
import { VIDEO_GRID_CLASS } from "../videos/VideoGrid";
import { LIBRARY_PAGE_SIZE } from "./libraryTabs";

export interface LibraryVideoListProps {
  ids: readonly string[];
  icon: LucideIcon;
  historyActions?: boolean;
  continueActions?: boolean;
  /** The hint of the empty list; the library's own by default. */
  emptyHint?: string;
}

const OFF_SCREEN_CARD = "[contain-intrinsic-size:auto_220px] [content-visibility:auto]";
/** Cards added to the page per frame. */
const CARDS_PER_FRAME = 12;

/** The videos of a library list, 48 more at a time; videos the catalogue no longer has are left out. */
export function LibraryVideoList({ ids, icon, historyActions = false, continueActions = false, emptyHint }: LibraryVideoListProps) {
  const { t } = useTranslation();
  const [count, setCount] = useState(LIBRARY_PAGE_SIZE);
  const shownIds = useMemo(() => ids.slice(0, count), [ids, count]);
  const query = useVideosByIds(shownIds);
  // While a changed list loads the last answer stays; only ids still listed show from it.
  const videos = useMemo(() => {
    if (!query.data) return undefined;
    const wanted = new Set(shownIds);
    return query.data.filter((video) => wanted.has(video.id));
  }, [query.data, shownIds]);

  const keys = useMemo(() => occurrenceKeys(videos ?? []), [videos]);
  const rendered = useRenderedCount(videos?.length ?? 0, CARDS_PER_FRAME);

  if (ids.length === 0) return <EmptyState icon={icon} title={t("library.empty")} hint={emptyHint ?? t("library.emptyHint")} />;
  if (query.isError && !query.isFetching) return <LoadError icon={icon} onRetry={() => void query.refetch()} />;
  if (!videos || (videos.length === 0 && query.isPlaceholderData)) return <VideoGridSkeleton count={Math.min(ids.length, 10)} />;
  if (videos.length === 0) return <EmptyState icon={icon} title={t("library.unavailable")} hint={t("library.unavailableHint")} />;
  return (
    <>
      <div className={VIDEO_GRID_CLASS}>
        {videos.slice(0, rendered).map((video, index) => (
          <VideoCard
            key={keys[index]}
            video={video}
            historyActions={historyActions}
            continueActions={continueActions}
            className={OFF_SCREEN_CARD}
          />
        ))}
      </div>
      {ids.length > count && (
        <div className="mt-8 flex justify-center">
          <Button onClick={() => setCount(count + LIBRARY_PAGE_SIZE)}>{t("common.showMore")}</Button>
        </div>
      )}
    </>
  );
}

/** Keys by id that stay unique when a list names a video twice. */
function occurrenceKeys(videos: readonly { id: string }[]): string[] {
  const seen = new Map<string, number>();
  return videos.map(({ id }) => {
    const times = (seen.get(id) ?? 0) + 1;
    seen.set(id, times);
    return times === 1 ? id : `${id}\n${times}`;
  });
}
