import { Shuffle } from "lucide-react";
import { useId } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "../../kit/ui";
import { useRandomFind } from "../dataHooks";
import { VideoCard } from "../videos/VideoCard";

/** One random video that stays until asked for another or the languages change. */
export function RandomFindCard() {
  const { t } = useTranslation();
  const headingId = useId();
  const find = useRandomFind();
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
