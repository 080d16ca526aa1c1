import clsx from "clsx";
import { ThumbsUp } from "lucide-react";
import { useTranslation } from "react-i18next";
import { formatCount, formatRelativeTime, type Comment } from "../../catalogue";
import { openExternal } from "../../kit/openExternal";
import { TimecodeText } from "./TimecodeText";

export interface CommentItemProps {
  comment: Comment;
  locale: string;
  videoId: string;
  duration?: number | null;
  /** A reply: smaller avatar. */
  small?: boolean;
}

export function CommentItem({ comment, locale, videoId, duration, small = false }: CommentItemProps) {
  const { t } = useTranslation();
  const channel = comment.authorChannelUrl;
  const openChannel = channel ? () => void openExternal(channel) : undefined;
  const avatar = comment.authorAvatarUrl ? (
    <img src={comment.authorAvatarUrl} alt="" referrerPolicy="no-referrer" className="size-full rounded-full object-cover" />
  ) : (
    <span className="block size-full rounded-full bg-surface-2" />
  );
  const avatarSize = small ? "size-6" : "size-8";
  return (
    <article className="flex gap-3">
      {openChannel ? (
        <button type="button" onClick={openChannel} aria-label={comment.authorName} className={clsx("shrink-0", avatarSize)}>
          {avatar}
        </button>
      ) : (
        <span className={clsx("shrink-0", avatarSize)}>{avatar}</span>
      )}
      <div className="min-w-0 flex-1">
        <div className="flex flex-wrap items-baseline gap-x-2 text-[12.5px]">
          {openChannel ? (
            <button type="button" onClick={openChannel} className="font-semibold text-fg hover:underline">
              {comment.authorName}
            </button>
          ) : (
            <span className="font-semibold text-fg">{comment.authorName}</span>
          )}
          <span className="text-fg-3">{formatRelativeTime(comment.publishedAt, locale)}</span>
        </div>
        <p className="mt-0.5 text-[13px] leading-relaxed whitespace-pre-line text-fg select-text">
          <TimecodeText text={comment.text} videoId={videoId} duration={duration} />
        </p>
        {comment.likeCount > 0 && (
          <div className="mt-1 inline-flex items-center gap-1 text-[12px] text-fg-3" aria-label={t("video.likes", { count: comment.likeCount })}>
            <ThumbsUp size={13} aria-hidden />
            <span aria-hidden>{formatCount(comment.likeCount, locale)}</span>
          </div>
        )}
      </div>
    </article>
  );
}
