import { Bell, BellRing } from "lucide-react";
import { useTranslation } from "react-i18next";
import { Button } from "../kit/ui/Button";
import { FOLLOWS_LIMIT, isFollowing, toggleFollow, useFollows, type Followable } from "./follows";

/** Follow or unfollow a speaker or topic; disabled, with the reason, while the list is full. */
export function FollowButton({ tag }: { tag: Followable }) {
  const { t } = useTranslation();
  const follows = useFollows();
  const following = isFollowing(follows, tag);
  const full = !following && follows.length >= FOLLOWS_LIMIT;
  const tooltip = full ? t("follow.full", { count: FOLLOWS_LIMIT }) : t("follow.hint");
  // A disabled button takes no pointer events, so the wrapper carries the
  // tooltip that says why it is disabled.
  return (
    <span title={tooltip} className="inline-flex">
      <Button aria-pressed={following} disabled={full} title={tooltip} onClick={() => toggleFollow(tag)}>
        {following ? <BellRing size={16} aria-hidden className="text-accent" /> : <Bell size={16} aria-hidden />}
        {following ? t("follow.following") : t("follow.follow")}
      </Button>
    </span>
  );
}
