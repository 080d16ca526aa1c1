// The video's YouTube comments, loaded only once asked for, page by page.
import { ExternalLink, MessageCircle } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { byId, distinctBy, formatCount, useComments } from "../../catalogue";
import { openExternal } from "../../kit/openExternal";
import { useSettingsSelector } from "../../kit/SettingsProvider";
import { Button, Skeleton } from "../../kit/ui";
import { youtubeWatchUrl } from "../../kit/youtube";
import { CommentItem } from "./CommentItem";

export interface CommentsSectionProps {
  videoId: string;
  youtubeId: string;
  /** The statistics' comment count, when known. */
  count?: number | null;
  duration?: number | null;
}

function CommentSkeleton() {
  return (
    <div className="flex gap-3">
      <Skeleton className="size-8 shrink-0 rounded-full" />
      <div className="flex-1 space-y-2 pt-1">
        <Skeleton className="h-3 w-1/4" />
        <Skeleton className="h-3 w-3/4" />
      </div>
    </div>
  );
}

export function CommentsSection({ videoId, youtubeId, count, duration }: CommentsSectionProps) {
  const { t } = useTranslation();
  const [opened, setOpened] = useState(false);
  const locale = useSettingsSelector((settings) => settings.uiLanguage);
  const comments = useComments(videoId, opened);

  if (!opened) {
    return (
      <div className="mt-6">
        <Button onClick={() => setOpened(true)}>
          <MessageCircle size={15} aria-hidden />
          {count && count > 0 ? t("comments.showCount", { value: formatCount(count, locale) }) : t("comments.show")}
        </Button>
      </div>
    );
  }

  const pages = comments.data?.pages ?? [];
  // A comment that moved on to the next page while paging is shown once.
  const items = distinctBy(pages.flatMap((page) => page.items), byId);
  const openWatchPage = () => void openExternal(youtubeWatchUrl(youtubeId));
  let body;
  if (comments.isPending) {
    body = (
      <div className="space-y-4">
        <CommentSkeleton />
        <CommentSkeleton />
        <CommentSkeleton />
      </div>
    );
  } else if (comments.isError && pages.length === 0) {
    body = (
      <div className="flex items-center gap-3 text-[13px] text-fg-2">
        {t("comments.loadError")}
        <Button size="sm" onClick={() => void comments.refetch()}>
          {t("common.retry")}
        </Button>
      </div>
    );
  } else if (pages[0]?.disabled) {
    body = <p className="text-[13px] text-fg-2">{t("comments.disabled")}</p>;
  } else if (items.length === 0) {
    body = <p className="text-[13px] text-fg-2">{t("comments.empty")}</p>;
  } else {
    body = (
      <div className="space-y-4">
        {items.map((comment) => (
          <div key={comment.id}>
            <CommentItem comment={comment} locale={locale} videoId={videoId} duration={duration} />
            {(comment.replies.length > 0 || comment.replyCount > comment.replies.length) && (
              <div className="mt-3 space-y-3 pl-11">
                {comment.replies.map((reply) => (
                  <CommentItem key={reply.id} comment={reply} locale={locale} videoId={videoId} duration={duration} small />
                ))}
                {comment.replyCount > comment.replies.length && (
                  <button type="button" onClick={openWatchPage} className="text-[12.5px] font-medium text-accent hover:underline">
                    {t("comments.moreReplies", { count: comment.replyCount - comment.replies.length })}
                  </button>
                )}
              </div>
            )}
          </div>
        ))}
        {comments.hasNextPage && (
          <Button disabled={comments.isFetchingNextPage} onClick={() => void comments.fetchNextPage()}>
            {t("common.showMore")}
          </Button>
        )}
      </div>
    );
  }

  return (
    <section className="mt-6">
      <div className="flex items-center gap-3">
        <h2 className="text-[15px] font-semibold text-fg">{t("comments.title")}</h2>
        <Button variant="ghost" size="sm" onClick={openWatchPage}>
          <ExternalLink size={14} aria-hidden />
          {t("comments.writeOnYouTube")}
        </Button>
      </div>
      <div className="mt-4">{body}</div>
      <p className="mt-5 text-[12px] text-fg-3">{t("comments.source")}</p>
    </section>
  );
}
