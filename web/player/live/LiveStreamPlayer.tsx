import { useEffect, useRef, type MouseEventHandler } from "react";
import { attachLiveStream } from "./attachLiveStream";

export interface LiveStreamPlayerProps {
  src: string;
  title: string;
  poster: string;
  /** Replaces the default look. */
  className?: string;
  onDoubleClick?: MouseEventHandler<HTMLVideoElement>;
  /** The stream is judged broken; may be called more than once. */
  onError?: () => void;
}

/** A video element playing the live stream at `src`, torn down with it. */
export function LiveStreamPlayer({ src, title, poster, className, onDoubleClick, onError }: LiveStreamPlayerProps) {
  const video = useRef<HTMLVideoElement>(null);
  const report = useRef(onError);
  useEffect(() => {
    report.current = onError;
  });

  useEffect(() => {
    const element = video.current;
    if (!element) return;
    return attachLiveStream(element, src, { onError: () => report.current?.() });
  }, [src]);

  return (
    <video
      ref={video}
      controls
      playsInline
      title={title}
      poster={poster}
      crossOrigin="anonymous"
      controlsList="nofullscreen"
      onDoubleClick={onDoubleClick}
      className={className ?? "aspect-video w-full rounded-2xl bg-black"}
    />
  );
}
