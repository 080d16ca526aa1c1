// The main window's side of the floating window: whether it can be used,
// opening it at the bottom-right corner of the work area, closing and
// recalling it, and which video is in it.
import { invoke } from "../../platform/bridge";
import { emitTo, type Unlisten } from "../../platform/events";
import { currentWindow, windowByLabel, type Monitor } from "../../platform/window";
import { isDesktop } from "../../kit/platform";
import { createStore, useStore } from "../../kit/store";
import type { PlayerVideo } from "../core/playerVideo";

export const FLOAT_LABEL = "float";
export const FLOAT_WIDTH = 356;
/** A 16:9 frame under the window's 36 px title bar. */
export const FLOAT_HEIGHT = Math.round((FLOAT_WIDTH * 9) / 16) + 36;
const FLOAT_MARGIN = 16;

/** Whether playback can move to a floating window: in the desktop host only; a browser keeps the mini player. */
export const canFloat: boolean = isDesktop;

const floatVideoId = createStore<string | null>(null);

/** The id of the video now in the floating window, or null. */
export function useFloatVideoId(): string | null {
  return useStore(floatVideoId);
}

export function getFloatVideoId(): string | null {
  return floatVideoId.get();
}

/** Tells the readers only when the id changes. */
export function setFloatVideoId(id: string | null): void {
  floatVideoId.set(id);
}

export interface FloatPlacement {
  x: number | null;
  y: number | null;
}

/** The window's bottom-right corner 16 px inside the monitor's work area, in logical pixels. */
export function floatPlacement(monitor: Monitor | null): FloatPlacement {
  if (!monitor) return { x: null, y: null };
  const area = monitor.workArea ?? { position: monitor.position, size: monitor.size };
  const scale = monitor.scaleFactor > 0 ? monitor.scaleFactor : 1;
  const left = area.position.x / scale;
  const top = area.position.y / scale;
  return {
    x: Math.round(left + area.size.width / scale - FLOAT_WIDTH - FLOAT_MARGIN),
    y: Math.round(top + area.size.height / scale - FLOAT_HEIGHT - FLOAT_MARGIN),
  };
}

/** The "/float" page's address with the video, the whole second and whether to play. */
export function floatPageUrl(video: PlayerVideo, time: number, playing: boolean): string {
  const query = new URLSearchParams({
    id: video.id,
    v: video.youtubeId,
    title: video.title,
    channel: video.channelTitle,
    start: String(Math.max(0, Math.floor(time))),
    play: playing ? "1" : "0",
  });
  return `index.html#/float?${query}`;
}

// The floating window asked for and not yet built. Another video started
// meanwhile cancels it: closing must not miss a window still on its way.
let opening: { cancelled: boolean } | null = null;

/**
 * Opens the floating window with the video; rejects when the host refuses.
 * Once it is open, its destroyed notice clears the id, unless a newer
 * floating video has taken its place. Closed while on its way, it is never
 * built, or destroyed as soon as it is.
 */
export async function openFloatWindow(video: PlayerVideo, time: number, playing: boolean, focus = true): Promise<void> {
  const request = { cancelled: false };
  opening = request;
  try {
    const monitor = await currentWindow()
      .currentMonitor()
      .catch(() => null);
    if (request.cancelled) return;
    const { x, y } = floatPlacement(monitor);
    await invoke("open_float_window", {
      label: FLOAT_LABEL,
      url: floatPageUrl(video, time, playing),
      title: video.title,
      width: FLOAT_WIDTH,
      height: FLOAT_HEIGHT,
      minWidth: FLOAT_WIDTH,
      minHeight: FLOAT_HEIGHT,
      x,
      y,
      focus,
    });
  } finally {
    if (opening === request) opening = null;
  }
  if (request.cancelled) {
    // A newer floating window, built or on its way, replaces this one itself.
    if (opening === null && getFloatVideoId() === null) await destroyFloatWindow();
    return;
  }
  setFloatVideoId(video.id);
  const floatWindow = await windowByLabel(FLOAT_LABEL).catch(() => null);
  if (!floatWindow) return;
  let destroyed = false;
  let stop: Unlisten | null = null;
  stop = await floatWindow
    .onDestroyed(() => {
      destroyed = true;
      stop?.();
      // An older window's notice leaves a newer floating video alone.
      if (getFloatVideoId() === video.id) setFloatVideoId(null);
    })
    .catch(() => null);
  if (destroyed) stop?.();
}

/** Destroys the floating window, only while a video is in it or on its way there. */
export async function closeFloatWindow(): Promise<void> {
  if (!isDesktop) return;
  if (opening) opening.cancelled = true;
  opening = null;
  if (getFloatVideoId() === null) return;
  setFloatVideoId(null);
  await destroyFloatWindow();
}

async function destroyFloatWindow(): Promise<void> {
  try {
    const floatWindow = await windowByLabel(FLOAT_LABEL);
    await floatWindow?.destroy();
  } catch {
    // The window may be gone already; nothing to report.
  }
}

/** Asks the floating window to hand its video back. */
export async function recallFloat(): Promise<void> {
  if (!isDesktop) return;
  await emitTo(FLOAT_LABEL, "float:recall").catch(() => undefined);
}
