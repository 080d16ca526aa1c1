import clsx from "clsx";
import { Bell, BellRing, CalendarClock, X } from "lucide-react";
import { memo } from "react";
import { progressRatio, useLibraryActions, useLibrarySelector } from "../../library";
import { useSettingsSelector } from "../../kit/SettingsProvider";
import type { Settings } from "../../kit/settings";
import { languageBadge } from "../languageLabels";
import { channelPath, watchPath } from "../paths";
import type { Video } from "../records";
import { cardDate, cornerBadge, progressPercent, showsLanguageBadge } from "./cardState";
import { useReminderToggle } from "./useReminderToggle";
import { VideoCardMenu } from "./VideoCardMenu";
import { RouteLink } from "./RouteLink";
import { VideoThumbnail } from "./VideoThumbnail";
import { useFixedT } from "./useFixedT";

export interface VideoCardProps {
  video: Video;
  className?: string;
  /** Offer to remove the video from the history. */
  historyActions?: boolean;
  /** Offer to drop it from continue watching. */
  continueActions?: boolean;
}

// Cards read only what they show, so other settings changes leave them alone.
const selectUiLanguage = (settings: Settings) => settings.uiLanguage;
const selectContentLanguageCount = (settings: Settings) => settings.contentLanguages.length;

const CORNER_BUTTON =
  "absolute top-2 right-2 z-10 inline-flex size-7 items-center justify-center rounded-full transition-opacity duration-150";
const HOVER_ONLY = "opacity-0 group-focus-within:opacity-100 group-hover:opacity-100 focus-visible:opacity-100";
const DARK_BUTTON = "bg-black/65 text-white hover:bg-black/80";
/** One grid cell for the picture and what lies over it. */
const OVER_PICTURE = "col-start-1 row-start-1";

/**
 * One video in a list. Memoised, and it reads only its own slice of the
 * library and of the settings, so a change re-renders just the cards it
 * concerns.
 */
export const VideoCard = memo(function VideoCard({ video, className, historyActions = false, continueActions = false }: VideoCardProps) {
  const t = useFixedT();
  const uiLanguage = useSettingsSelector(selectUiLanguage);
  const contentLanguageCount = useSettingsSelector(selectContentLanguageCount);
  const progress = progressPercent(useLibrarySelector((library) => progressRatio(library, video.id)));
  const reminder = useReminderToggle(video);
  const { removeProgress } = useLibraryActions();
  const badge = cornerBadge(video);
  const language = showsLanguageBadge(video.language, contentLanguageCount) ? languageBadge(t, video.language) : null;
  const watch = watchPath(video.id);

  const upcoming = video.liveStatus === "upcoming";
  return (
    // Positioned only for a corner button: a positioned box is a layer of its
    // own to the engine, and a feed draws every layer apart on every frame.
    <article className={clsx("group flex min-w-0 flex-col", (upcoming || continueActions) && "relative", className)}>
      <RouteLink to={watch} draggable={false} aria-label={video.title} className="block rounded-xl">
        {/* The badges lie over the picture in the same grid cell, for the same reason. */}
        <div className="grid transition-transform duration-200 group-hover:scale-[1.015]">
          <VideoThumbnail url={video.thumbnailUrl} className={clsx(OVER_PICTURE, "ring-1 ring-line")} />
          {badge?.kind === "live" && (
            <span className={clsx(OVER_PICTURE, "m-2 self-end justify-self-start rounded-md bg-red-600 px-1.5 py-0.5 text-[11px] font-semibold text-white")}>
              {t("video.live")}
            </span>
          )}
          {badge?.kind === "upcoming" && (
            <span
              className={clsx(
                OVER_PICTURE,
                "m-2 inline-flex items-center gap-1 self-end justify-self-start rounded-md bg-black/75 px-1.5 py-0.5 text-[11px] font-medium text-white",
              )}
            >
              <CalendarClock size={12} aria-hidden />
              {t("video.upcoming")}
            </span>
          )}
          {badge?.kind === "duration" && (
            <span
              className={clsx(OVER_PICTURE, "m-2 self-end justify-self-end rounded-md bg-black/75 px-1.5 py-0.5 text-[11px] font-medium text-white tabular-nums")}
            >
              {badge.text}
            </span>
          )}
          {progress !== null && (
            <div className={clsx(OVER_PICTURE, "h-[3px] self-end overflow-hidden rounded-b-xl bg-black/35")}>
              <div data-progress className="h-full bg-accent" style={{ width: `${progress}%` }} />
            </div>
          )}
        </div>
      </RouteLink>
      {upcoming && (
        <button
          type="button"
          aria-pressed={reminder.on}
          aria-label={t(reminder.on ? "reminders.remove" : "reminders.add")}
          title={t(reminder.on ? "reminders.remove" : "reminders.add")}
          onClick={reminder.toggle}
          className={clsx(CORNER_BUTTON, reminder.on ? "bg-accent text-accent-fg" : [DARK_BUTTON, HOVER_ONLY])}
        >
          {reminder.on ? <BellRing size={15} aria-hidden /> : <Bell size={15} aria-hidden />}
        </button>
      )}
      {continueActions && (
        <button
          type="button"
          aria-label={t("library.removeFromContinue")}
          title={t("library.removeFromContinue")}
          onClick={() => removeProgress(video.id)}
          className={clsx(CORNER_BUTTON, DARK_BUTTON, HOVER_ONLY)}
        >
          <X size={15} aria-hidden />
        </button>
      )}
      <div className="mt-2.5 flex items-start gap-1">
        <div className="min-w-0 flex-1">
          <h3 className="line-clamp-2 text-[13.5px] leading-snug font-semibold text-fg">
            <RouteLink to={watch} tabIndex={-1} draggable={false}>
              {video.title}
            </RouteLink>
          </h3>
          <RouteLink
            to={channelPath(video.channelId)}
            title={video.channelTitle}
            draggable={false}
            className="mt-1 line-clamp-2 text-[12.5px] text-fg-2 hover:text-fg"
          >
            {video.channelTitle}
          </RouteLink>
          <div className="mt-0.5 flex items-center gap-1.5 text-[12px] text-fg-3">
            <span>{cardDate(video, uiLanguage)}</span>
            {language && (
              <span title={language.title} className="rounded bg-surface-2 px-1 text-[10.5px] font-semibold tracking-wide text-fg-2">
                {language.text}
              </span>
            )}
          </div>
        </div>
        <VideoCardMenu video={video} historyActions={historyActions} continueActions={continueActions} />
      </div>
    </article>
  );
});
