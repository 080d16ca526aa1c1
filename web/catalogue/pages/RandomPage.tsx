import { Dices, Play, SearchX } from "lucide-react";
import { useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { Link } from "react-router";
import { useLibrarySelector } from "../../library";
import { useUnwatchedOnly } from "../../kit/SettingsProvider";
import { Button, Divider, EmptyState, PageHeader, ToggleChip, buttonClass } from "../../kit/ui";
import { useRandomPick } from "../dataHooks";
import { EMPTY_FILTERS, type FilterControl } from "../filters/filterState";
import { FilterBar } from "../filters/FilterBar";
import { useFilterQuery } from "../filters/useFilterQuery";
import { watchPath } from "../paths";
import { VideoCard } from "../videos/VideoCard";
import { exclusionList, withPick, type RandomPickState } from "./randomPicks";

const CONTROLS: readonly FilterControl[] = ["period", "language", "category", "channel", "duration", "contentType"];

export function RandomPage() {
  const { t } = useTranslation();
  const [filters, setFilters] = useState(EMPTY_FILTERS);
  const [state, setState] = useState<RandomPickState>({ status: "idle" });
  const randomPick = useRandomPick();
  const picks = useRef<string[]>([]);
  const [unwatchedOnly, setUnwatchedOnly] = useUnwatchedOnly();
  const history = useLibrarySelector((library) => library.history);
  const filterPart = useFilterQuery(filters);
  const query = useMemo(() => ({ ...filterPart, excludeUpcoming: true }), [filterPart]);

  const pick = () =>
    randomPick.mutate(
      { query, exclude: exclusionList(picks.current, unwatchedOnly ? history : []) },
      {
        onSuccess(video) {
          if (video) {
            picks.current = withPick(picks.current, video.id);
            setState({ status: "found", video });
          } else {
            setState({ status: "empty" });
          }
        },
        onError: () => setState({ status: "error" }),
      },
    );

  return (
    <>
      <PageHeader title={t("nav.random")} description={t("random.lead")}>
        <FilterBar value={filters} onChange={setFilters} show={CONTROLS} noUnwatched noUpcoming />
        {history.length > 0 && (
          <>
            <Divider />
            <ToggleChip checked={unwatchedOnly} onChange={setUnwatchedOnly} label={t("random.unwatchedOnly")} />
          </>
        )}
      </PageHeader>
      <Button variant="primary" size="lg" disabled={randomPick.isPending} onClick={pick}>
        <Dices size={18} aria-hidden />
        {t(state.status === "found" ? "random.another" : "random.pick")}
      </Button>
      <div aria-live="polite" className="mt-8">
        {state.status === "found" && (
          <div className="flex max-w-md flex-col gap-4">
            <VideoCard video={state.video} />
            <Link to={watchPath(state.video.id)} className={buttonClass("secondary", "md", "self-start")}>
              <Play size={15} aria-hidden />
              {t("random.watch")}
            </Link>
          </div>
        )}
        {state.status === "empty" && <EmptyState icon={SearchX} title={t("random.empty")} hint={t("random.emptyHint")} />}
        {state.status === "error" && <EmptyState icon={SearchX} title={t("common.loadError")} hint={t("common.loadErrorHint")} />}
      </div>
    </>
  );
}
