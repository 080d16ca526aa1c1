// What the watch page says about its video: the meta line, the actions,
// the support box and the tags box.
import { Bookmark, BookmarkCheck, Clock, ClockPlus, ExternalLink, ThumbsUp } from "lucide-react";
import { Fragment, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { Link } from "react-router";
import {
  categoryIcon,
  categoryPath,
  channelPath,
  formatCount,
  formatDateTime,
  formatRelativeTime,
  personPath,
  topicIcon,
  topicPath,
  useCategories,
  type VideoDetail,
  type VideoStats,
} from "../../catalogue";
import { hasEntry, useLibraryActions, useLibrarySelector } from "../../library";
import { openExternal } from "../../kit/openExternal";
import { useSettingsSelector } from "../../kit/SettingsProvider";
import { Button } from "../../kit/ui";
import { youtubeWatchUrl } from "../../kit/youtube";
import { CopyLinkButton } from "./CopyLinkButton";
import { ReminderButton } from "./ReminderButton";

function dotted(items: ReactNode[]): ReactNode {
  return items.map((item, index) => (
    <Fragment key={index}>
      {index > 0 && <span aria-hidden> · </span>}
      {item}
    </Fragment>
  ));
}

export function VideoMetaLine({ video, stats }: { video: VideoDetail; stats: VideoStats | null | undefined }) {
  const { t } = useTranslation();
  const locale = useSettingsSelector((settings) => settings.uiLanguage);
  const upcoming = video.liveStatus === "upcoming";
  const items: ReactNode[] = [
    <Link key="channel" to={channelPath(video.channelId)} className="font-medium text-fg hover:underline">
      {video.channelTitle}
    </Link>,
    upcoming && video.scheduledStartAt ? (
      <span key="when" className="inline-flex items-center gap-1">
        <Clock size={13} aria-hidden />
        {t("reminders.startsAt", { time: formatDateTime(video.scheduledStartAt, locale) })}
      </span>
    ) : (
      <span key="when">{formatRelativeTime(video.publishedAt, locale)}</span>
    ),
  ];
  const views = stats?.viewCount;
  if (typeof views === "number" && !upcoming) {
    items.push(<span key="views">{t("video.views", { count: views, value: formatCount(views, locale) })}</span>);
  }
  const likes = stats?.likeCount;
  if (typeof likes === "number") {
    const label = t("video.likes", { count: likes });
    items.push(
      <span key="likes" title={label} className="inline-flex items-center gap-1">
        <ThumbsUp size={13} aria-hidden />
        <span aria-hidden>{formatCount(likes, locale)}</span>
        <span className="sr-only">{label}</span>
      </span>,
    );
  }
  return <div className="mt-1.5 flex flex-wrap items-center gap-x-1 text-[13px] text-fg-2">{dotted(items)}</div>;
}

export interface VideoActionsProps {
  video: VideoDetail;
  /** The next video of the playlist, when there is one. */
  next: { title: string; onOpen(): void } | null;
}

export function VideoActions({ video, next }: VideoActionsProps) {
  const { t } = useTranslation();
  const saved = useLibrarySelector((library) => hasEntry(library.saved, video.id));
  const later = useLibrarySelector((library) => hasEntry(library.watchLater, video.id));
  const { toggleSaved, toggleWatchLater } = useLibraryActions();
  return (
    <div className="mt-3 flex flex-wrap items-center gap-2">
      <ReminderButton video={video} />
      <Button aria-pressed={saved} onClick={() => toggleSaved(video.id)}>
        {saved ? <BookmarkCheck size={15} aria-hidden /> : <Bookmark size={15} aria-hidden />}
        {t(saved ? "library.savedState" : "library.save")}
      </Button>
      <Button aria-pressed={later} onClick={() => toggleWatchLater(video.id)}>
        <ClockPlus size={15} aria-hidden />
        {t(later ? "library.inWatchLater" : "library.watchLaterShort")}
      </Button>
      <CopyLinkButton url={youtubeWatchUrl(video.youtubeId)} />
      {next && (
        <Button variant="primary" className="ml-auto" title={next.title} onClick={next.onOpen}>
          {t("playlists.next")}
        </Button>
      )}
    </div>
  );
}

export function SupportBox({ youtubeId, position }: { youtubeId: string; position(): number }) {
  const { t } = useTranslation();
  return (
    <div className="mt-5 flex flex-wrap items-center gap-3 rounded-xl bg-surface-2 px-4 py-3 text-[13px] text-fg-2">
      <span className="min-w-0 flex-1">{t("video.supportPrompt")}</span>
      <Button onClick={() => void openExternal(youtubeWatchUrl(youtubeId, position()))}>
        <ExternalLink size={14} aria-hidden />
        {t("video.openOnYouTube")}
      </Button>
    </div>
  );
}

export function TagsBox({ video }: { video: VideoDetail }) {
  const { t } = useTranslation();
  const categories = useCategories().data;
  const people = (video.tags ?? []).filter((tag) => tag.kind === "person");
  const topics = (video.tags ?? []).filter((tag) => tag.kind === "topic");
  const named = video.categorySlugs.flatMap((slug) => {
    const category = categories?.find((entry) => entry.slug === slug);
    return category ? [category] : [];
  });
  if (video.categorySlugs.length === 0 && people.length === 0 && topics.length === 0) return null;
  const chip = "inline-flex items-center gap-1.5 rounded-full bg-surface-2 px-3 py-1 text-[12.5px] text-fg hover:brightness-95";
  return (
    <section className="mt-5 rounded-xl border border-line px-4 py-3">
      {people.length > 0 && (
        <div className="text-[13px] text-fg">
          {dotted(
            people.map((person) => (
              <Link key={person.slug} to={personPath(person.slug)} className="font-medium hover:underline">
                {person.title}
              </Link>
            )),
          )}
        </div>
      )}
      {(named.length > 0 || topics.length > 0) && (
        <div className="mt-2 flex flex-wrap gap-1.5">
          {named.map((category) => {
            const Icon = categoryIcon(category.slug);
            return (
              <Link key={`c:${category.slug}`} to={categoryPath(category.slug)} className={chip}>
                <Icon size={13} aria-hidden />
                {category.title}
              </Link>
            );
          })}
          {topics.map((topic) => {
            const Icon = topicIcon(topic.slug);
            return (
              <Link key={`t:${topic.slug}`} to={topicPath(topic.slug)} className={chip}>
                <Icon size={13} aria-hidden />
                {topic.title}
              </Link>
            );
          })}
        </div>
      )}
      <p className="mt-2 text-[11.5px] text-fg-3">{t("categories.disclosure")}</p>
    </section>
  );
}
