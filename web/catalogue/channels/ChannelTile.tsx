import clsx from "clsx";
import { Heart } from "lucide-react";
import { useTranslation } from "react-i18next";
import { hasEntry, useLibraryActions, useLibrarySelector } from "../../library";
import { useSettingsSelector } from "../../kit/SettingsProvider";
import { languageName } from "../languageLabels";
import type { Channel } from "../records";
import { RouteLink } from "../videos/RouteLink";
import { channelPath } from "../paths";
import { ChannelAvatar } from "./ChannelAvatar";
import { subscriberText } from "./subscriberText";

/** As many columns as fit, each at least 250 px, rows of equal height. */
export const CHANNEL_GRID_CLASS = "grid auto-rows-fr grid-cols-[repeat(auto-fill,minmax(250px,1fr))] gap-3";

/** A channel's tile: a link to its page and a favourite button. */
export function ChannelTile({ channel }: { channel: Channel }) {
  const { t } = useTranslation();
  const uiLanguage = useSettingsSelector((settings) => settings.uiLanguage);
  const favorite = useLibrarySelector((library) => hasEntry(library.favoriteChannels, channel.id));
  const { toggleFavoriteChannel } = useLibraryActions();
  const label = t(favorite ? "channels.removeFavorite" : "channels.addFavorite");
  return (
    <div className="relative">
      <RouteLink
        to={channelPath(channel.id)}
        draggable={false}
        className="flex h-full min-h-[104px] items-center gap-3 rounded-2xl border border-line bg-surface py-3.5 pr-12 pl-3.5 transition-[background-color,transform] duration-150 hover:bg-surface-2 active:scale-[0.99]"
      >
        <ChannelAvatar channel={channel} className="size-12 text-[18px]" />
        <div className="min-w-0">
          <div title={channel.title} className="line-clamp-2 text-[14px] leading-snug font-semibold text-fg">
            {channel.title}
          </div>
          {channel.languages.length > 0 && (
            <div className="mt-0.5 truncate text-[12px] text-fg-2">{channel.languages.map((code) => languageName(t, code)).join(", ")}</div>
          )}
          {channel.subscriberCount !== undefined && (
            <div className="truncate text-[12px] text-fg-3">{subscriberText(t, channel.subscriberCount, uiLanguage)}</div>
          )}
        </div>
      </RouteLink>
      <button
        type="button"
        aria-pressed={favorite}
        aria-label={label}
        title={label}
        onClick={() => toggleFavoriteChannel(channel.id)}
        className={clsx(
          "absolute top-1/2 right-2.5 inline-flex size-8 -translate-y-1/2 items-center justify-center rounded-full transition-colors duration-150 hover:bg-surface-2",
          favorite ? "text-accent" : "text-fg-3 hover:text-fg",
        )}
      >
        <Heart size={17} aria-hidden fill={favorite ? "currentColor" : "none"} />
      </button>
    </div>
  );
}
