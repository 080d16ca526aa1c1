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
  const picture = url && !failed ? url : null;
  // The picture is rounded itself rather than clipped by the box: a box that
  // clips is a layer of its own to the engine, drawn apart on every frame.
  return (
    <div className={clsx("aspect-video rounded-xl bg-surface-2", picture === null && "flex items-center justify-center", className)}>
      {picture !== null ? (
        <img
          src={picture}
          alt=""
          loading="lazy"
          decoding="async"
          draggable={false}
          onError={() => setFailed(true)}
          className="size-full rounded-[inherit] object-cover"
        />
      ) : (
        // Faint by its colour, not by opacity, which would make it a layer too.
        <Play size={28} strokeWidth={1.5} aria-hidden className="text-fg-3/60" />
      )}
    </div>
  );
}
