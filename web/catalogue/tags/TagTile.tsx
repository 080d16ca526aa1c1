import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { Skeleton } from "../../kit/ui";
import { RouteLink } from "../videos/RouteLink";
import { TAG_GRID_CLASS } from "./peopleRubrics";

/** A speaker or topic as a tile: its mark in a circle, its name and its number of videos. */
export function TagTile({ to, title, videos, mark }: { to: string; title: string; videos: number; mark: ReactNode }) {
  const { t } = useTranslation();
  return (
    <RouteLink
      to={to}
      draggable={false}
      className="flex h-[68px] items-center gap-3 rounded-2xl border border-line bg-surface px-3 transition-[background-color,transform] duration-150 hover:bg-surface-2 active:scale-[0.99]"
    >
      <span className="flex size-11 shrink-0 items-center justify-center rounded-full bg-accent-soft text-[16px] font-semibold text-accent">{mark}</span>
      <span className="min-w-0">
        <span title={title} className="block truncate text-[14px] font-medium text-fg">
          {title}
        </span>
        <span className="block text-[12px] text-fg-3">{t("people.videos", { count: videos })}</span>
      </span>
    </RouteLink>
  );
}

export function TileSkeletons({ count }: { count: number }) {
  return (
    <div className={TAG_GRID_CLASS} aria-busy="true">
      {Array.from({ length: count }, (_, index) => (
        <Skeleton key={index} className="h-[68px] rounded-2xl" />
      ))}
    </div>
  );
}
