import { memo, useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type FocusEvent } from "react";
import { APP_SCROLLER_ID } from "../../kit/ids";
import type { Video } from "../records";
import { columnCount, documentRows, guessedRowHeight, OVERSCAN_VIEWPORTS, rowOffsets, rowWindow, type RowWindow } from "./gridWindow";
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

/**
 * The same grid, its rows near the viewport placed at their offsets in a
 * block as high as every row: a row coming or going, or measured anew, moves
 * no other row's content.
 */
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
  const offsets = useMemo(() => rowOffsets(heights), [heights]);
  const shown = useMemo(() => rowWindow(heights, view.top, view.bottom), [heights, view.top, view.bottom]);
  const shownRef = useRef(shown);
  shownRef.current = shown;
  const heightsRef = useRef(heights);
  heightsRef.current = heights;
  const latest = useRef({ columns, videos });
  latest.current = { columns, videos };
  // The video whose card holds the focus: its row stays in the document when
  // scrolled away, so the focus is not dropped to the page. Read when the
  // window changes; moving the focus alone re-renders nothing.
  const focusedRef = useRef<string | null>(null);

  const update = useCallback(() => {
    const element = gridRef.current;
    const scroller = document.getElementById(APP_SCROLLER_ID);
    if (!element || !scroller) return;
    const rect = element.getBoundingClientRect();
    const viewport = scroller.getBoundingClientRect();
    const margin = viewport.height * OVERSCAN_VIEWPORTS;
    const next = { width: rect.width, top: viewport.top - rect.top - margin, bottom: viewport.bottom - rect.top + margin };
    // Scrolling re-renders only when another row comes into range.
    if (next.width === view.width && sameWindow(rowWindow(heightsRef.current, next.top, next.bottom), shownRef.current)) return;
    setView(next);
  }, [view.width]);

  useLayoutEffect(() => {
    const scroller = document.getElementById(APP_SCROLLER_ID);
    const element = gridRef.current;
    if (!scroller || !element) return undefined;
    update();
    scroller.addEventListener("scroll", update, { passive: true });
    const resized = new ResizeObserver(update);
    resized.observe(element);
    resized.observe(scroller);
    return () => {
      scroller.removeEventListener("scroll", update);
      resized.disconnect();
    };
  }, [update]);

  // Rows give their real height to the rows standing in once laid out, when
  // the engine reports sizes anyway: reading them as a row is added would lay
  // out the page once more in that frame.
  const [measurer] = useState(
    () =>
      new ResizeObserver((entries) => {
        const now = latest.current;
        let changed = false;
        for (const { target } of entries) {
          const row = Number((target as HTMLElement).dataset.row);
          if (!target.isConnected || row * now.columns >= now.videos.length) continue;
          const key = rowKey(now.columns, now.videos, row);
          const height = (target as HTMLElement).offsetHeight;
          if (rowHeights.get(key) === height) continue;
          if (rowHeights.size >= ROW_HEIGHTS_KEPT) rowHeights.clear();
          rowHeights.set(key, height);
          changed = true;
        }
        if (changed) setMeasured((count) => count + 1);
      }),
  );
  useEffect(() => () => measurer.disconnect(), [measurer]);
  // Other videos in the same rows: observed anew, each reports its height.
  useEffect(() => {
    for (const element of gridRef.current?.children ?? []) {
      measurer.unobserve(element);
      measurer.observe(element);
    }
  }, [measurer, videos, columns]);
  const measureRow = useCallback(
    (element: HTMLDivElement | null) => {
      if (!element) return undefined;
      measurer.observe(element);
      return () => measurer.unobserve(element);
    },
    [measurer],
  );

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
  const inDocument = documentRows(shown, rows, focusedIndex < 0 ? -1 : Math.floor(focusedIndex / columns));
  return (
    <div ref={gridRef} className="relative" style={{ height: offsets.height }} onFocus={onFocus} onBlur={onBlur}>
      {inDocument.map((row) => (
        <div
          key={row}
          ref={measureRow}
          data-row={row}
          className="absolute inset-x-0 grid gap-x-5"
          style={{ top: offsets.starts[row], gridTemplateColumns: `repeat(${columns}, minmax(0, 1fr))` }}
        >
          {videos.slice(row * columns, (row + 1) * columns).map((video) => (
            <VideoCard key={video.id} video={video} />
          ))}
        </div>
      ))}
    </div>
  );
}
