import { CheckCheck, LibraryBig } from "lucide-react";
import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { useParams } from "react-router";
import { useSettingsSelector } from "../../kit/SettingsProvider";
import { EmptyState, PageHeader, QueryState } from "../../kit/ui";
import { useCollection } from "../dataHooks";
import { useHideWatched } from "../filters/hideWatched";
import { InlineSearchBox } from "../filters/InlineSearchBox";
import { UnwatchedToggle } from "../filters/UnwatchedToggle";
import type { CollectionDetail } from "../records";
import { VideoGridSkeleton } from "../videos/skeletons";
import { VideoGrid } from "../videos/VideoGrid";
import { localSearchWords, matchesLocalSearch } from "./localSearch";
import { ScopedEmpty } from "./ScopedEmpty";

export function CollectionPage() {
  const { t } = useTranslation();
  const slug = useParams().slug ?? "";
  const collection = useCollection(slug);
  return (
    <QueryState
      query={collection}
      loading={<VideoGridSkeleton count={10} />}
      isEmpty={(detail) => detail === null}
      empty={<EmptyState icon={LibraryBig} title={t("common.notFound")} hint={t("common.notFoundHint")} />}
    >
      {(detail) => <CollectionView detail={detail!} />}
    </QueryState>
  );
}

function CollectionView({ detail }: { detail: CollectionDetail }) {
  const { t } = useTranslation();
  const uiLanguage = useSettingsSelector((settings) => settings.uiLanguage);
  const [text, setText] = useState("");
  const { collection, videos } = detail;
  const unwatched = useHideWatched(videos);
  const words = useMemo(() => localSearchWords(text, uiLanguage), [text, uiLanguage]);
  const matching = useMemo(() => unwatched.filter((video) => matchesLocalSearch(video, words, uiLanguage)), [unwatched, words, uiLanguage]);

  let body;
  if (videos.length === 0) body = <EmptyState icon={LibraryBig} title={t("collections.empty")} />;
  else if (unwatched.length === 0) body = <EmptyState icon={CheckCheck} title={t("filters.allWatched")} hint={t("filters.allWatchedHint")} />;
  else if (matching.length === 0) body = <ScopedEmpty />;
  else body = <VideoGrid videos={matching} />;

  return (
    <>
      <PageHeader
        title={collection.title}
        description={collection.description || undefined}
        aside={
          videos.length > 0 && (
            <div className="flex flex-col items-end gap-2 max-[640px]:items-stretch">
              <InlineSearchBox value={text} onChange={setText} placeholder={t("search.inCollection")} />
              <UnwatchedToggle />
            </div>
          )
        }
      />
      {body}
    </>
  );
}
