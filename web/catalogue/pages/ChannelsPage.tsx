import { Plus, Tv } from "lucide-react";
import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { useSettingsSelector } from "../../kit/SettingsProvider";
import { Button, EmptyState, PageHeader, QueryState, Skeleton } from "../../kit/ui";
import { CHANNEL_GRID_CLASS, ChannelTile } from "../channels/ChannelTile";
import { useVisibleChannels } from "../dataHooks";
import { openFeedback } from "../feedback/feedbackStore";
import { InlineSearchBox } from "../filters/InlineSearchBox";
import type { Channel } from "../records";
import { namesMatching } from "./nameFilter";

/** The name filter shows only with more channels than this. */
export const CHANNEL_FILTER_FROM = 12;

export function ChannelsPage() {
  const { t } = useTranslation();
  const uiLanguage = useSettingsSelector((settings) => settings.uiLanguage);
  const channels = useVisibleChannels();
  const [filter, setFilter] = useState("");
  const list = channels.data;
  const matching = useMemo(() => (list ? namesMatching(list, filter, uiLanguage) : []), [list, filter, uiLanguage]);
  const filtering = filter.trim() !== "";

  let description;
  if (list) {
    description = filtering
      ? t("channels.countFiltered", { shown: matching.length, total: list.length })
      : t("channels.count", { count: list.length });
  }

  return (
    <>
      <PageHeader
        title={t("nav.channels")}
        description={description}
        aside={
          <>
            <Button onClick={() => openFeedback({ kind: "add" })}>
              <Plus size={16} aria-hidden />
              {t("request.suggestChannel")}
            </Button>
            {list && list.length > CHANNEL_FILTER_FROM && <InlineSearchBox value={filter} onChange={setFilter} placeholder={t("filters.find")} />}
          </>
        }
      />
      <QueryState
        query={channels}
        loading={
          <div className={CHANNEL_GRID_CLASS} aria-busy="true">
            {Array.from({ length: 9 }, (_, index) => (
              <Skeleton key={index} className="h-[104px] rounded-2xl" />
            ))}
          </div>
        }
        isEmpty={(all: Channel[]) => all.length === 0}
        empty={<EmptyState icon={Tv} title={t("channels.empty")} />}
      >
        {() =>
          matching.length === 0 ? (
            <EmptyState icon={Tv} title={t("channels.noMatch")} />
          ) : (
            <div className={CHANNEL_GRID_CLASS}>
              {matching.map((channel) => (
                <ChannelTile key={channel.id} channel={channel} />
              ))}
            </div>
          )
        }
      </QueryState>
    </>
  );
}
