import { Radio } from "lucide-react";
import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import { useQueryLanguages, useVideos, VideoCard, VideoCardSkeleton, VideoGrid } from "../../catalogue";
import { EmptyState, PageHeader } from "../../kit/ui";
import { LiveChannelCard } from "./LiveChannelCard";
import { LIVE_CHANNELS } from "./liveChannels";
import { LiveSection } from "./LiveSection";
import { sortUpcomingByStart } from "./sortUpcomingByStart";

/** How often the two lists are asked again while the page is shown. */
export const LIVE_REFRESH_MS = 60_000;
const UPCOMING_LIMIT = 100;

const LIVE_QUERY = { liveStatus: "live" } as const;
const UPCOMING_QUERY = { liveStatus: "upcoming", limit: UPCOMING_LIMIT } as const;
const LIVE_GRID_CLASS = "grid grid-cols-[repeat(auto-fill,minmax(210px,1fr))] gap-x-5 gap-y-7";

/** The built-in TV channels of the content languages, the streams live now, then the scheduled ones. */
export function LivePage() {
  const { t } = useTranslation();
  const languages = useQueryLanguages();
  // A list that failed to load reads as empty.
  const live = useVideos(LIVE_QUERY, { refetchInterval: LIVE_REFRESH_MS });
  const upcoming = useVideos(UPCOMING_QUERY, { refetchInterval: LIVE_REFRESH_MS });
  const channels = LIVE_CHANNELS.filter((channel) => languages.includes(channel.language));
  const liveVideos = live.data ?? [];
  const scheduled = useMemo(() => sortUpcomingByStart(upcoming.data ?? []), [upcoming.data]);

  const showNow = channels.length > 0 || liveVideos.length > 0 || live.isLoading;
  const empty = !live.isLoading && !upcoming.isLoading && !showNow && scheduled.length === 0;
  return (
    <>
      <PageHeader title={t("nav.live")} />
      {showNow && (
        <LiveSection title={t("live.now")}>
          <div className={LIVE_GRID_CLASS}>
            {channels.map((channel) => (
              <LiveChannelCard key={channel.slug} channel={channel} />
            ))}
            {liveVideos.map((video) => (
              <VideoCard key={video.id} video={video} />
            ))}
            {live.isLoading && <VideoCardSkeleton />}
          </div>
        </LiveSection>
      )}
      {scheduled.length > 0 && (
        <LiveSection title={t("live.upcoming")}>
          <VideoGrid videos={scheduled} />
        </LiveSection>
      )}
      {empty && <EmptyState icon={Radio} title={t("live.empty")} hint={t("live.emptyHint")} />}
    </>
  );
}
