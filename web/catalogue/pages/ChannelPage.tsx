import clsx from "clsx";
import { ExternalLink, EyeOff, Heart, Tv, VideoOff } from "lucide-react";
import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { useParams, useSearchParams } from "react-router";
import { hasEntry, useLibraryActions, useLibrarySelector } from "../../library";
import { openExternal } from "../../kit/openExternal";
import { useSettings } from "../../kit/SettingsProvider";
import { Button, EmptyState, Skeleton, TabList, TabsRow } from "../../kit/ui";
import { ChannelAvatar } from "../channels/ChannelAvatar";
import { subscriberText } from "../channels/subscriberText";
import { useChannel, useChannelPlaylists } from "../dataHooks";
import { openFeedback } from "../feedback/feedbackStore";
import { EMPTY_FILTERS, type FilterControl } from "../filters/filterState";
import { FilterBar } from "../filters/FilterBar";
import { InlineSearchBox } from "../filters/InlineSearchBox";
import { useFilterQuery } from "../filters/useFilterQuery";
import { useSearchAsYouType } from "../filters/useSearchAsYouType";
import { languageName } from "../languageLabels";
import { PlaylistCard } from "../playlists/PlaylistCard";
import type { Channel, Playlist } from "../records";
import { VideoGridSkeleton } from "../videos/skeletons";
import { VideoFeed } from "../videos/VideoFeed";
import { VIDEO_GRID_CLASS } from "../videos/VideoGrid";
import { ScopedEmpty } from "./ScopedEmpty";

const CONTROLS: readonly FilterControl[] = ["language", "category", "duration", "contentType"];

type ChannelTab = "videos" | "playlists";

/** The tab the address asks for, when the channel has it; null while that is not known yet. */
export function channelTabOf(param: string | null, playlists: { isPending: boolean; data?: readonly Playlist[] }): ChannelTab | null {
  if (param !== "playlists") return "videos";
  if (playlists.isPending) return null;
  return (playlists.data?.length ?? 0) > 0 ? "playlists" : "videos";
}

export function ChannelPage() {
  const { t } = useTranslation();
  const id = useParams().id ?? "";
  const channel = useChannel(id);
  if (channel.isPending && id !== "") return <Skeleton className="h-24 rounded-2xl" />;
  if (!channel.data) return <EmptyState icon={Tv} title={t("channels.notFound")} hint={t("common.notFoundHint")} />;
  return <ChannelView id={id} channel={channel.data} />;
}

function ChannelView({ id, channel }: { id: string; channel: Channel }) {
  const { t } = useTranslation();
  const [params, setParams] = useSearchParams();
  const playlists = useChannelPlaylists(id);
  const { unwatchedOnly } = useSettings().settings;
  // Filters and the search belong to the page, so they stay when the tab changes.
  const [filters, setFilters] = useState(EMPTY_FILTERS);
  const search = useSearchAsYouType();
  const filterPart = useFilterQuery(filters);
  const query = useMemo(() => ({ ...filterPart, channelId: id, ...search.query }), [filterPart, id, search.query]);

  const playlistCount = playlists.data?.length ?? 0;
  const tab = channelTabOf(params.get("tab"), playlists);
  const tabs = [
    { key: "videos" as const, label: t("playlists.tabVideos") },
    ...(playlistCount > 0 ? [{ key: "playlists" as const, label: t("playlists.tabPlaylists"), count: playlistCount }] : []),
  ];
  const chooseTab = (key: ChannelTab) => setParams(key === "playlists" ? { tab: "playlists" } : {}, { replace: true });

  let body;
  if (tab === null) body = <VideoGridSkeleton count={10} />;
  else if (tab === "playlists") {
    body = (
      <div className={VIDEO_GRID_CLASS}>
        {playlists.data!.map((playlist) => (
          <PlaylistCard key={playlist.id} playlist={playlist} />
        ))}
      </div>
    );
  } else {
    body = (
      <VideoFeed
        query={query}
        enabled={id !== ""}
        hideWatched={unwatchedOnly}
        empty={search.active ? <ScopedEmpty /> : <EmptyState icon={VideoOff} title={t("channels.noVideos")} hint={t("newVideos.emptyHint")} />}
      />
    );
  }

  return (
    <>
      <ChannelHeader channel={channel} />
      <div className="mb-6 flex flex-col gap-4">
        <TabsRow tabsAside={tab === "videos" && <InlineSearchBox value={search.text} onChange={search.setText} placeholder={t("search.inChannel")} />}>
          <TabList tabs={tabs} value={tab ?? "playlists"} onChange={chooseTab} label={t("playlists.channelSections")} />
        </TabsRow>
        {tab === "videos" && <FilterBar value={filters} onChange={setFilters} show={CONTROLS} categorySlugs={channel.categorySlugs ?? []} />}
      </div>
      {body}
      <p className="mt-10 text-center text-[13px] text-fg-2">
        {t("request.ownerQuestion")}{" "}
        <button
          type="button"
          onClick={() => openFeedback({ kind: "remove", url: channel.url, channelTitle: channel.title })}
          className="font-medium text-accent hover:underline"
        >
          {t("request.ownerAction")}
        </button>
      </p>
    </>
  );
}

function ChannelHeader({ channel }: { channel: Channel }) {
  const { t } = useTranslation();
  const { uiLanguage } = useSettings().settings;
  const favorite = useLibrarySelector((library) => hasEntry(library.favoriteChannels, channel.id));
  const hidden = useLibrarySelector((library) => hasEntry(library.hiddenChannels, channel.id));
  const { toggleFavoriteChannel, toggleHiddenChannel } = useLibraryActions();
  const languages = channel.languages.map((code) => languageName(t, code)).join(", ");
  const subscribers = channel.subscriberCount === undefined ? "" : subscriberText(t, channel.subscriberCount, uiLanguage);
  return (
    <header className="mb-6 flex items-start gap-5 max-[640px]:flex-col max-[640px]:gap-3">
      <ChannelAvatar channel={channel} className="size-20 text-[30px]" />
      <div className="min-w-0 flex-1">
        <h1 className="text-[26px] leading-tight font-bold tracking-tight text-fg">{channel.title}</h1>
        <p className="mt-1 text-[13px] text-fg-2">{[languages, subscribers].filter((part) => part !== "").join(" · ")}</p>
        {channel.description !== "" && (
          <p className="selectable mt-2 line-clamp-3 text-[13.5px] leading-snug whitespace-pre-line text-fg-2">{channel.description}</p>
        )}
        <div className="mt-3 flex flex-wrap items-center gap-2">
          <Button aria-pressed={favorite} onClick={() => toggleFavoriteChannel(channel.id)}>
            <Heart size={16} aria-hidden fill={favorite ? "currentColor" : "none"} className={clsx(favorite && "text-accent")} />
            {t(favorite ? "channels.inFavorites" : "channels.addFavorite")}
          </Button>
          <Button onClick={() => void openExternal(channel.url)}>
            <ExternalLink size={16} aria-hidden />
            {t("channels.openOnYouTube")}
          </Button>
          <Button variant="ghost" aria-pressed={hidden} onClick={() => toggleHiddenChannel(channel.id)}>
            <EyeOff size={16} aria-hidden />
            {t(hidden ? "channels.unhide" : "channels.hide")}
          </Button>
        </div>
        {hidden && <p className="mt-2 text-[12.5px] text-fg-3">{t("channels.hiddenNote")}</p>}
      </div>
    </header>
  );
}
