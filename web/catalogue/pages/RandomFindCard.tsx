import { useQuery } from "@tanstack/react-query";
import { Shuffle } from "lucide-react";
import { useId } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "../../shell/kit/ui";
import { catalogue } from "../catalogue";
import { useQueryLanguages } from "../dataHooks";
import { catalogueKeys } from "../queryKeys";
import { VideoCard } from "../videos/VideoCard";

/** One random video that stays until asked for another or the languages change. */
export function RandomFindCard() {
  const { t } = useTranslation();
  const headingId = useId();
  const languages = useQueryLanguages();
  const find = useQuery({
    queryKey: catalogueKeys.randomFind(languages),
    queryFn: () => catalogue.randomVideo({ languages, contentType: "video", excludeUpcoming: true }, []),
    // The same find stays for the life of the page's cache.
    staleTime: Infinity,
    gcTime: Infinity,
  });
  if (!find.data) return null;
  return (
    <section aria-labelledby={headingId} className="mb-9">
      <div className="mb-3 flex items-center gap-3">
        <h2 id={headingId} className="text-[17px] font-semibold text-fg">
          {t("home.randomFind")}
        </h2>
        <Button size="sm" variant="ghost" disabled={find.isFetching} onClick={() => void find.refetch()}>
          <Shuffle size={14} aria-hidden />
          {t("home.anotherFind")}
        </Button>
      </div>
      <VideoCard video={find.data} className="w-72" />
    </section>
  );
}
