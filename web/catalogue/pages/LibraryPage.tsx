import clsx from "clsx";
import { Heart } from "lucide-react";
import { useEffect, useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useSearchParams } from "react-router";
import { useLibraryActions, useLibrarySelector, type Library } from "../../library";
import { Button, EmptyState, PageHeader, QueryState, TabList } from "../../kit/ui";
import { CHANNEL_GRID_CLASS, ChannelTile } from "../channels/ChannelTile";
import { useChannels } from "../dataHooks";
import type { Channel } from "../records";
import { LIBRARY_TABS, libraryTabEntries, libraryTabOf, type LibraryTab, type LibraryTabId } from "./libraryTabs";
import { LibraryVideoList } from "./LibraryVideoList";

const countsOf = (library: Library) => LIBRARY_TABS.map((tab) => libraryTabEntries(library, tab.id).length);
const sameCounts = (a: number[], b: number[]) => a.every((count, index) => count === b[index]);

export function LibraryPage() {
  const { t } = useTranslation();
  const [params, setParams] = useSearchParams();
  const tab = libraryTabOf(params.get("tab"));
  const counts = useLibrarySelector(countsOf, sameCounts);
  // The clear-history confirmation; a tab change disarms it.
  const [armed, setArmed] = useState(false);

  const chooseTab = (id: LibraryTabId) => {
    setArmed(false);
    setParams({ tab: id }, { replace: true });
  };
  const tabs = LIBRARY_TABS.map((entry, index) => ({ key: entry.id, label: t(`library.${entry.key}`), icon: entry.icon, count: counts[index] }));
  const historyCount = counts[LIBRARY_TABS.findIndex((entry) => entry.id === "history")]!;

  return (
    <>
      <PageHeader
        title={t("nav.library")}
        tabs={<TabList tabs={tabs} value={tab.id} onChange={chooseTab} label={t("nav.library")} />}
        tabsAside={tab.id === "history" && historyCount > 0 && <ClearHistoryButton armed={armed} onArmed={setArmed} />}
      />
      <div role="tabpanel" aria-label={t(`library.${tab.key}`)}>
        {/* A list shown anew starts again at its first page. */}
        <LibraryTabPanel key={tab.id} tab={tab} />
      </div>
    </>
  );
}

/** Clears the history on the second click; a click elsewhere or losing the focus in between cancels. */
function ClearHistoryButton({ armed, onArmed }: { armed: boolean; onArmed(armed: boolean): void }) {
  const { t } = useTranslation();
  const { clearHistory } = useLibraryActions();
  const button = useRef<HTMLButtonElement>(null);
  useEffect(() => {
    if (!armed) return undefined;
    // Not every engine focuses a button on a click, so a press elsewhere disarms as well.
    const disarm = (event: PointerEvent) => {
      if (!(event.target instanceof Node && button.current?.contains(event.target))) onArmed(false);
    };
    document.addEventListener("pointerdown", disarm, true);
    return () => document.removeEventListener("pointerdown", disarm, true);
  }, [armed, onArmed]);
  return (
    <Button
      ref={button}
      variant="ghost"
      size="sm"
      onBlur={() => onArmed(false)}
      onClick={() => {
        onArmed(!armed);
        if (armed) clearHistory();
      }}
      className={clsx(armed && "bg-red-600 text-white hover:bg-red-600 hover:text-white")}
    >
      {t(armed ? "settings.clearConfirm" : "library.clearHistory")}
    </Button>
  );
}

function LibraryTabPanel({ tab }: { tab: LibraryTab }) {
  const { t } = useTranslation();
  const entries = useLibrarySelector((library) => libraryTabEntries(library, tab.id), sameIds);
  const ids = useMemo(() => entries.map((entry) => entry.id), [entries]);
  switch (tab.id) {
    case "channels":
      return <FavoriteChannelsList ids={ids} />;
    case "reminders":
      return <LibraryVideoList ids={ids} icon={tab.icon} emptyHint={t("reminders.emptyHint")} />;
    case "continue":
      return <LibraryVideoList ids={ids} icon={tab.icon} emptyHint={t("library.continueWatchingHint")} historyActions continueActions />;
    case "history":
      return <LibraryVideoList ids={ids} icon={tab.icon} emptyHint={t("library.historyHint")} historyActions />;
    default:
      return <LibraryVideoList ids={ids} icon={tab.icon} />;
  }
}

// The continue list is computed afresh on each library change; equal ids keep the last one.
function sameIds(a: readonly { id: string }[], b: readonly { id: string }[]): boolean {
  return a === b || (a.length === b.length && a.every((entry, index) => entry.id === b[index]!.id));
}

/** The favourite channels the catalogue knows, newest first; hidden ones and those of other languages too. */
function FavoriteChannelsList({ ids }: { ids: readonly string[] }) {
  const { t } = useTranslation();
  const channels = useChannels();
  const favorites = useMemo(() => {
    const byId = new Map((channels.data ?? []).map((channel): [string, Channel] => [channel.id, channel]));
    return [...new Set(ids)].flatMap((id) => byId.get(id) ?? []);
  }, [channels.data, ids]);
  if (ids.length === 0) return <EmptyState icon={Heart} title={t("library.empty")} hint={t("library.favoriteChannelsHint")} />;
  return (
    <QueryState query={channels} loading={null}>
      {() => (
        <div className={CHANNEL_GRID_CLASS}>
          {favorites.map((channel) => (
            <ChannelTile key={channel.id} channel={channel} />
          ))}
        </div>
      )}
    </QueryState>
  );
}
