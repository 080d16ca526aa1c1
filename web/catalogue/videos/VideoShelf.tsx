import { ChevronLeft, ChevronRight } from "lucide-react";
import { useId, useRef } from "react";
import { useTranslation } from "react-i18next";
import { Link } from "react-router";
import { IconButton } from "../../kit/ui";
import type { Video } from "../records";
import { VideoCard } from "./VideoCard";

export interface VideoShelfProps {
  title: string;
  /** The full list's route; no "show all" link without it. */
  to?: string;
  videos: readonly Video[];
  continueActions?: boolean;
}

/** A share of the visible width that one press of a scroll button moves. */
const SCROLL_SHARE = 0.85;

/** A titled row of cards that scrolls sideways. */
export function VideoShelf({ title, to, videos, continueActions = false }: VideoShelfProps) {
  const { t } = useTranslation();
  const row = useRef<HTMLDivElement>(null);
  const headingId = useId();
  const scroll = (direction: -1 | 1) => {
    const element = row.current;
    element?.scrollBy({ left: direction * SCROLL_SHARE * element.clientWidth, behavior: "smooth" });
  };
  return (
    <section aria-labelledby={headingId} className="mb-9">
      <div className="mb-3 flex items-center gap-3">
        <h2 id={headingId} className="min-w-0 truncate text-[17px] font-semibold text-fg">
          {title}
        </h2>
        {to && (
          <Link to={to} className="inline-flex shrink-0 items-center gap-0.5 text-[13px] font-medium text-fg-2 hover:text-accent">
            {t("common.showAll")}
            <ChevronRight size={15} aria-hidden />
          </Link>
        )}
        <div className="ml-auto flex shrink-0 items-center gap-1">
          <IconButton label={t("common.scrollLeft")} className="size-7" onClick={() => scroll(-1)}>
            <ChevronLeft size={17} aria-hidden />
          </IconButton>
          <IconButton label={t("common.scrollRight")} className="size-7" onClick={() => scroll(1)}>
            <ChevronRight size={17} aria-hidden />
          </IconButton>
        </div>
      </div>
      {/* The padding leaves room for a card's ring and hover growth; the scroll
          padding keeps the first card's snap point at the row's start. */}
      <div ref={row} className="no-scrollbar -mx-1 flex snap-x scroll-px-1 gap-5 overflow-x-auto px-1 pt-1 pb-1">
        {videos.map((video) => (
          <VideoCard key={video.id} video={video} continueActions={continueActions} className="w-60 shrink-0 snap-start" />
        ))}
      </div>
    </section>
  );
}
