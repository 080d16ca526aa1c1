import { memo, useCallback, useLayoutEffect, useMemo, useRef, useState, type FocusEvent } from "react";
import { APP_SCROLLER_ID } from "../../kit/ids";
import type { Video } from "../records";
import { columnCount, guessedRowHeight, layoutRows, OVERSCAN_VIEWPORTS, rowWindow, type RowWindow } from "./gridWindow";
import { VideoCard } from "./VideoCard";

/** As many columns as fit, each at least 210 px; also the grid of other card lists. */
export const VIDEO_GRID_CLASS = "grid grid-cols-[repeat(auto-fill,minmax(210px,1fr))] gap-x-5 gap-y-7";

/**
 * From this many cards on, only the rows near the viewport are in the
 * document: with every card of a long feed in it, WebKitGTK spends most of
 * each scrolled frame on the page's main thread.
 */
export const WINDOWED_FROM = 150;

// A grid can hold many cards: those off screen skip layout and paint until
// they come near, standing in with the size they last had. Until a card has
// been shown once it stands in with the height of a card with one line of
// title at the usual column width: a guess far off moves every card below it
// when the card first renders, which costs a relayout of the whole grid.
const OFF_SCREEN_CARD = "[contain-intrinsic-size:auto_220px] [content-visibility:auto]";

/** One card per video, keyed by id, in the given order. */
export const VideoGrid = memo(function VideoGrid({ videos }: { videos: readonly Video[] }) {
  if (videos.length >= WINDOWED_FROM) return <WindowedGrid videos={videos} />;
  return (
    <div className={VIDEO_GRID_CLASS}>
      {videos.map((video) => (
        <VideoCard key={video.id} video={video} className={OFF_SCREEN_CARD} />
      ))}
    </div>
  );
});

// Measured row heights, by column count and the row's first video: a feed
// shown again lays out at once at the heights it had, so its positions hold.
const rowHeights = new Map<string, number>();
const ROW_HEIGHTS_KEPT = 20_000;
const rowKey = (columns: number, videos: readonly Video[], row: number) => `${columns}:${videos[row * columns]!.id}`;

interface View {
  width: number;
  /** The part of the grid to render, in pixels from its top edge. */
  top: number;
  bottom: number;
}

function sameWindow(a: RowWindow, b: RowWindow) {
  return a.first === b.first && a.end === b.end;
}

/** The same grid, its rows outside the viewport standing in as padding. */
function WindowedGrid({ videos }: { videos: readonly Video[] }) {
  const gridRef = useRef<HTMLDivElement>(null);
  const [view, setView] = useState<View>({ width: 0, top: 0, bottom: 0 });
  const [measured, setMeasured] = useState(0);

  const columns = columnCount(view.width);
  const rows = Math.ceil(videos.length / columns);
  const heights = useMemo(() => {
    const known: number[] = [];
    for (let row = 0; row < rows; row++) {
      const height = rowHeights.get(rowKey(columns, videos, row));
      if (height !== undefined) known.push(height);
    }
    const unknown = known.length ? known.reduce((a, b) => a + b, 0) / known.length : guessedRowHeight(view.width, columns);
    return Array.from({ length: rows }, (_, row) => rowHeights.get(rowKey(columns, videos, row)) ?? unknown);
    // `measured` counts the measurements that changed a height.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [videos, columns, rows, view.width, measured]);
  const shown = useMemo(() => rowWindow(heights, view.top, view.bottom), [heights, view.top, view.bottom]);
  const shownRef = useRef(shown);
  shownRef.current = shown;
  const heightsRef = useRef(heights);
  heightsRef.current = heights;
  // The video whose card holds the focus: its row stays in the document when
  // scrolled away, so the focus is not dropped to the page. Read when the
  // window changes; moving the focus alone re-renders nothing.
  const focusedRef = useRef<string | null>(null);

  const update = useCallback(() => {
    const grid = gridRef.current;
    const scroller = document.getElementById(APP_SCROLLER_ID);
    if (!grid || !scroller) return;
    const rect = grid.getBoundingClientRect();
    const viewport = scroller.getBoundingClientRect();
    const margin = viewport.height * OVERSCAN_VIEWPORTS;
    const next = { width: rect.width, top: viewport.top - rect.top - margin, bottom: viewport.bottom - rect.top + margin };
    // Scrolling re-renders only when another row comes into range.
    if (next.width === view.width && sameWindow(rowWindow(heightsRef.current, next.top, next.bottom), shownRef.current)) return;
    setView(next);
  }, [view.width]);

  useLayoutEffect(() => {
    const scroller = document.getElementById(APP_SCROLLER_ID);
    const grid = gridRef.current;
    if (!scroller || !grid) return undefined;
    update();
    scroller.addEventListener("scroll", update, { passive: true });
    const resized = new ResizeObserver(update);
    resized.observe(grid);
    resized.observe(scroller);
    return () => {
      scroller.removeEventListener("scroll", update);
      resized.disconnect();
    };
  }, [update]);

  // Rendered rows give their real height to the rows standing in.
  useLayoutEffect(() => {
    const grid = gridRef.current;
    if (!grid || view.width === 0) return;
    let changed = false;
    for (const element of grid.children) {
      const row = Number((element as HTMLElement).dataset.row);
      const key = rowKey(columns, videos, row);
      const height = (element as HTMLElement).offsetHeight;
      if (rowHeights.get(key) === height) continue;
      if (rowHeights.size >= ROW_HEIGHTS_KEPT) rowHeights.clear();
      rowHeights.set(key, height);
      changed = true;
    }
    if (changed) setMeasured((count) => count + 1);
  }, [shown, columns, videos, view.width]);

  const onFocus = (event: FocusEvent<HTMLDivElement>) => {
    const row = (event.target as Element).closest<HTMLElement>("[data-row]");
    if (!row) return;
    const column = [...row.children].findIndex((card) => card.contains(event.target));
    focusedRef.current = videos[Number(row.dataset.row) * columns + column]?.id ?? null;
  };
  const onBlur = (event: FocusEvent<HTMLDivElement>) => {
    // The window losing the focus leaves it where it was.
    if (event.relatedTarget === null && !document.hasFocus()) return;
    if (!event.currentTarget.contains(event.relatedTarget)) focusedRef.current = null;
  };

  const focusedIndex = focusedRef.current === null ? -1 : videos.findIndex((video) => video.id === focusedRef.current);
  const layout = layoutRows(heights, shown, focusedIndex < 0 ? -1 : Math.floor(focusedIndex / columns));
  return (
    <div
      ref={gridRef}
      className="flex flex-col gap-y-7"
      style={{ paddingTop: layout.before, paddingBottom: layout.after }}
      onFocus={onFocus}
      onBlur={onBlur}
    >
      {layout.rows.map(({ row, skipped }) => (
        <div
          key={row}
          data-row={row}
          className="grid gap-x-5"
          style={{ gridTemplateColumns: `repeat(${columns}, minmax(0, 1fr))`, marginTop: skipped || undefined }}
        >
          {videos.slice(row * columns, (row + 1) * columns).map((video) => (
            <VideoCard key={video.id} video={video} />
          ))}
        </div>
      ))}
    </div>
  );
}
