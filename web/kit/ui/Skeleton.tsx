import clsx from "clsx";

/** A pulsing placeholder; the caller gives its size and shape. */
export function Skeleton({ className }: { className?: string }) {
  return <div aria-hidden className={clsx("animate-pulse rounded-lg bg-surface-2", className)} />;
}
