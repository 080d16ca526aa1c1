import { Skeleton } from "../../kit/ui";
import { VIDEO_GRID_CLASS } from "./VideoGrid";

export function VideoCardSkeleton({ className }: { className?: string }) {
  return (
    <div className={className}>
      <Skeleton className="aspect-video w-full rounded-xl" />
      <Skeleton className="mt-3 h-3.5 w-11/12" />
      <Skeleton className="mt-2 h-3 w-1/2" />
    </div>
  );
}

export function VideoGridSkeleton({ count = 10 }: { count?: number }) {
  return (
    <div className={VIDEO_GRID_CLASS} aria-busy="true">
      {Array.from({ length: count }, (_, index) => (
        <VideoCardSkeleton key={index} />
      ))}
    </div>
  );
}

export function VideoShelfSkeleton() {
  return (
    <div className="mb-9" aria-busy="true">
      <Skeleton className="mb-3 h-5 w-52" />
      <div className="flex gap-5 overflow-hidden">
        {Array.from({ length: 6 }, (_, index) => (
          <VideoCardSkeleton key={index} className="w-60 shrink-0" />
        ))}
      </div>
    </div>
  );
}
