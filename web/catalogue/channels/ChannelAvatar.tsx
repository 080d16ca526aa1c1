import clsx from "clsx";
import { useState } from "react";
import type { Channel } from "../records";

export interface ChannelAvatarProps {
  channel: Pick<Channel, "avatarUrl" | "title">;
  className?: string;
}

/** The channel's picture in a circle; without one, or once it failed, its first letter. */
export function ChannelAvatar({ channel, className }: ChannelAvatarProps) {
  const [failed, setFailed] = useState(false);
  return (
    <div className={clsx("flex shrink-0 items-center justify-center overflow-hidden rounded-full bg-surface-2 font-semibold text-fg-2 ring-1 ring-line", className)}>
      {channel.avatarUrl && !failed ? (
        <img src={channel.avatarUrl} alt="" loading="lazy" draggable={false} onError={() => setFailed(true)} className="size-full object-cover" />
      ) : (
        <span aria-hidden>{[...channel.title.trim()][0]?.toUpperCase() ?? ""}</span>
      )}
    </div>
  );
}
