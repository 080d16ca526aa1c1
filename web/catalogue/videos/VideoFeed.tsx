import { CheckCheck } from "lucide-react";
import { useEffect, useMemo, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { APP_SCROLLER_ID } from "../../kit/ids";
import { Button, EmptyState, LoadError } from "../../kit/ui";
import { useVideoFeed, useVideos } from "../dataHooks";
import { useHistoryWhen, withoutWatched } from "../filters/hideWatched";
import type { VideoQuery } from "../records";
import { FEED_PREFETCH_DISTANCE, feedVideos, scheduledBlockQuery } from "./feedList";
import { VideoGridSkeleton } from "./skeletons";
import { VideoGrid } from "./VideoGrid";

export interface VideoFeedProps {
  query: VideoQuery;
  enabled?: boolean;
  /** Shown when the query matches nothing. */
  empty: ReactNode;
  /** Leave out the videos in the history. */
  hideWatched?: boolean;
  /** Scheduled videos first, soonest first, then the rest without them. */
  upcomingFirst?: boolean;
}

const NEXT_PAGE = { cancelRefetch: false } as const;

/**
 * A video list that loads its pages as the reader nears its end. Pages and
 * their states live in the data cache, so a page shown again keeps what it
 * had loaded.
 */
export function VideoFeed({ query, enabled = true, empty, hideWatched = false, upcomingFirst = false }: VideoFeedProps) {
  const { t } = useTranslation();
  const mainQuery = useMemo(() => (upcomingFirst ? { ...query, excludeUpcoming: true } : query), [query, upcomingFirst]);
  const feed = useVideoFeed(mainQuery, { enabled });
  const scheduled = useVideos(useMemo(() => scheduledBlockQuery(query), [query]), { enabled: enabled && upcomingFirst });
  const history = useHistoryWhen(hideWatched);

  const pages = feed.data?.pages;
  const scheduledVideos = upcomingFirst ? scheduled.data : undefined;
  const all = useMemo(() => feedVideos(scheduledVideos, pages ?? []), [scheduledVideos, pages]);
  const shown = useMemo(() => withoutWatched(all, history), [all, history]);

  const { hasNextPage, isFetchingNextPage, fetchNextPage } = feed;
  const pageCount = pages?.length ?? 0;
  useEffect(() => {
    if (!hasNextPage || isFetchingNextPage) return undefined;
    const scroller = document.getElementById(APP_SCROLLER_ID);
    if (!scroller) return undefined;
    const check = () => {
      if (scroller.scrollHeight - scroller.scrollTop - scroller.clientHeight < FEED_PREFETCH_DISTANCE) void fetchNextPage(NEXT_PAGE);
    };
    check();
    scroller.addEventListener("scroll", check, { passive: true });
    return () => scroller.removeEventListener("scroll", check);
  }, [pageCount, hideWatched, hasNextPage, isFetchingNextPage, fetchNextPage]);

  if (enabled && feed.isPending) return <VideoGridSkeleton count={10} />;
  if (feed.isError && !feed.data) return <LoadError onRetry={() => void feed.refetch()} />;
  if (all.length === 0) return <>{empty}</>;
  if (shown.length === 0 && !hasNextPage) {
    return <EmptyState icon={CheckCheck} title={t("filters.allWatched")} hint={t("filters.allWatchedHint")} />;
  }
  return (
    <>
      <VideoGrid videos={shown} />
      {hasNextPage && (
        <div className="mt-8 flex justify-center">
          <Button disabled={isFetchingNextPage} onClick={() => void fetchNextPage(NEXT_PAGE)}>
            {t(isFetchingNextPage ? "common.loading" : feed.isFetchNextPageError ? "common.retry" : "common.showMore")}
          </Button>
        </div>
      )}
    </>
  );
}
