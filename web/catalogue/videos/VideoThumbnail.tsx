import clsx from "clsx";
import { Play } from "lucide-react";
import { useState } from "react";

export interface VideoThumbnailProps {
  url: string | null;
  className?: string;
}

/** A 16:9 picture; without one, or once it failed, a play sign. */
export function VideoThumbnail({ url, className }: VideoThumbnailProps) {
  // Remembered for the life of the component, also across a new url.
  const [failed, setFailed] = useState(false);
  return (
    <div className={clsx("aspect-video overflow-hidden rounded-xl bg-surface-2", className)}>
      {url && !failed ? (
        <img
          src={url}
          alt=""
          loading="lazy"
          decoding="async"
          draggable={false}
          onError={() => setFailed(true)}
          className="size-full object-cover"
        />
      ) : (
        <div className="flex size-full items-center justify-center">
          <Play size={28} strokeWidth={1.5} aria-hidden className="text-fg-3 opacity-60" />
        </div>
      )}
    </div>
  );
}
