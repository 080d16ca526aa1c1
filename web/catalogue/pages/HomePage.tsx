import { Film } from "lucide-react";
import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import { continueWatchingEntries, EMPTY_LIBRARY, useLibrarySelector } from "../../library";
import { useSettingsSelector } from "../../kit/SettingsProvider";
import { EmptyState, LoadError, PageHeader } from "../../kit/ui";
import { useCollections, useVideoLists, useVideosByIds, useVisibleChannels } from "../dataHooks";
import type { Video } from "../records";
import { VideoShelfSkeleton } from "../videos/skeletons";
import { sortByScheduledStart } from "../videos/sortByScheduledStart";
import { VideoShelf } from "../videos/VideoShelf";
import { CollectionShelf } from "./CollectionShelf";
import { FAVORITE_CHANNELS_LIMIT, HOME_SHELF_SIZE, HOME_SHELVES, homeStatus, shelfShown } from "./homeShelves";
import { RandomFindCard } from "./RandomFindCard";

const NO_VIDEOS: readonly Video[] = [];

function useContinueWatching(): readonly Video[] {
  const progress = useLibrarySelector((library) => library.progress);
  const ids = useMemo(
    () => continueWatchingEntries({ ...EMPTY_LIBRARY, progress }).slice(0, HOME_SHELF_SIZE).map((entry) => entry.id),
    [progress],
  );
  const videos = useVideosByIds(ids).data;
  // The previous answer shows while a new one loads: keep only current ids,
  // so a video just removed goes at once.
  return useMemo(() => {
    if (!videos) return NO_VIDEOS;
    const wanted = new Set(ids);
    return videos.filter((video) => wanted.has(video.id));
  }, [videos, ids]);
}

function useShelfQueries() {
  const favorites = useLibrarySelector((library) => library.favoriteChannels);
  const lists = useMemo(() => {
    const favoriteIds = favorites.slice(0, FAVORITE_CHANNELS_LIMIT).map((entry) => entry.id);
    return HOME_SHELVES.map((shelf) =>
      shelf.key === "favorites"
        ? { query: { ...shelf.query, channelIds: favoriteIds }, enabled: favoriteIds.length > 0 }
        : { query: shelf.query, enabled: true },
    );
  }, [favorites]);
  const queries = useVideoLists(lists);
  return HOME_SHELVES.map((shelf, index) => ({ shelf, runs: lists[index]!.enabled, query: queries[index]! }));
}

export function HomePage() {
  const { t } = useTranslation();
  const home = useSettingsSelector((settings) => settings.home);
  const continueWatching = useContinueWatching();
  const shelves = useShelfQueries();
  const collections = useCollections(true).data ?? [];
  const channels = useVisibleChannels();

  const status = homeStatus(
    shelves.map(({ runs, query }) => ({ runs, isPending: query.isPending, isError: query.isError, isFetching: query.isFetching, data: query.data })),
  );
  const shown = shelves.filter(({ shelf, query }) => shelfShown(shelf.key, home.showShorts) && (query.data?.length ?? 0) > 0);

  let body;
  if (status === "loading") {
    body = (
      <>
        <VideoShelfSkeleton />
        <VideoShelfSkeleton />
      </>
    );
  } else if (status === "error") {
    const retry = () => shelves.forEach(({ runs, query }) => runs && void query.refetch());
    body = <LoadError onRetry={retry} />;
  } else if (shown.length === 0 && continueWatching.length === 0) {
    const catalogueEmpty = channels.isSuccess && channels.data.length === 0;
    body = catalogueEmpty ? (
      <EmptyState icon={Film} title={t("home.catalogEmpty")} hint={t("home.catalogEmptyHint")} />
    ) : (
      <EmptyState icon={Film} title={t("home.empty")} hint={t("home.emptyHint")} />
    );
  } else {
    body = (
      <>
        {continueWatching.length > 0 && (
          <VideoShelf title={t("library.continueWatching")} to="/library?tab=continue" videos={continueWatching} continueActions />
        )}
        {collections.map((collection) => (
          <CollectionShelf key={collection.slug} slug={collection.slug} title={collection.title} />
        ))}
        {shown.map(({ shelf, query }) => (
          <VideoShelf
            key={shelf.key}
            title={t(shelf.title)}
            to={shelf.to}
            videos={shelf.key === "upcoming" ? sortByScheduledStart(query.data!) : query.data!}
          />
        ))}
        {home.showRandomFind && <RandomFindCard />}
      </>
    );
  }

  return (
    <>
      <PageHeader title={t("nav.home")} />
      {body}
    </>
  );
}
