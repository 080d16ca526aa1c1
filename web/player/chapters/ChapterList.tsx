// The video's chapters as a strip of buttons; the one playing is marked and
// scrolled into view, and a click plays from its start.
import clsx from "clsx";
import { useEffect, useRef } from "react";
import { useTranslation } from "react-i18next";
import { formatDuration, type Chapter } from "../../catalogue";
import { seekAndPlay } from "../core/playerState";
import { useFloatVideoId } from "../float/floatController";
import { currentChapterIndex } from "./currentChapter";
import { usePlayerPosition } from "./usePlayerPosition";

export interface ChapterListProps {
  videoId: string;
  chapters: readonly Chapter[];
}

const STRIP_PADDING = 8;

export function ChapterList({ videoId, chapters }: ChapterListProps) {
  const { t } = useTranslation();
  const position = usePlayerPosition(videoId);
  const current = currentChapterIndex(chapters, position);
  const inFloat = useFloatVideoId() === videoId;
  const strip = useRef<HTMLDivElement>(null);

  useEffect(() => {
    const box = strip.current;
    const button = current >= 0 ? box?.children[current] : undefined;
    if (!box || !(button instanceof HTMLElement)) return;
    const left = button.offsetLeft - box.offsetLeft;
    const visible = left >= box.scrollLeft && left + button.offsetWidth <= box.scrollLeft + box.clientWidth;
    if (!visible) box.scrollTo({ left: left - STRIP_PADDING, behavior: "smooth" });
  }, [current]);

  if (chapters.length === 0) return null;
  return (
    <section className="mt-5">
      <h2 className="text-[14px] font-semibold text-fg">
        {t("chapters.title")} <span className="font-normal text-fg-3">{chapters.length}</span>
      </h2>
      <div ref={strip} className="relative mt-2 flex snap-x gap-2 overflow-x-auto pb-2">
        {chapters.map((chapter, index) => {
          const title = chapter.title !== "" ? chapter.title : t("chapters.untitled", { number: index + 1 });
          const isCurrent = index === current;
          return (
            <button
              key={index}
              type="button"
              title={title}
              disabled={inFloat}
              aria-current={isCurrent ? "true" : undefined}
              onClick={() => seekAndPlay(videoId, chapter.start)}
              className={clsx(
                "flex w-[208px] shrink-0 snap-start flex-col items-start gap-1.5 rounded-xl border p-2.5 text-left transition-colors disabled:opacity-50",
                isCurrent ? "border-accent bg-accent-soft" : "border-line bg-surface hover:bg-surface-2",
              )}
            >
              <span
                className={clsx(
                  "rounded-md px-1.5 py-0.5 text-[11.5px] font-semibold tabular-nums",
                  isCurrent ? "bg-accent text-accent-fg" : "bg-surface-2 text-fg-2",
                )}
              >
                {formatDuration(chapter.start)}
              </span>
              <span className="line-clamp-3 text-[12.5px] leading-snug text-fg">{title}</span>
            </button>
          );
        })}
      </div>
    </section>
  );
}
