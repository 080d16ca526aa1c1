// Plays a live HLS stream in a video element: hls.js (its own chunk, loaded
// here on first use) where media source extensions exist, otherwise the web
// view's own HLS playback. Owns every timer and listener it starts; the
// function it answers takes all of them down and releases the stream.
import type HlsType from "hls.js";
import { isEditableTarget } from "../../kit/isEditableTarget";
import { isDesktop } from "../../kit/platform";
import { listen, type Unlisten } from "../../platform/events";
import { getPlayerState, postPlayerCommand } from "../core/playerState";
import { startStreamWatchdog } from "./streamWatchdog";
import { startStuckSeekRescue } from "./stuckSeek";

export const HLS_MIME = "application/vnd.apple.mpegurl";
/** Distance from the end of the seekable range taken as the live edge without hls.js's own. */
export const EDGE_MARGIN_S = 3;
/** A resumed stream jumps to the edge only when it lies more than this ahead. */
export const MIN_JUMP_S = 1;

export interface LiveStreamEvents {
  /** The stream is judged broken; may be called more than once. */
  onError: () => void;
}

/** Where playing again after a pause should start, or null to stay. */
export function resumePosition(current: number, syncPosition: number | null, seekable: TimeRanges): number | null {
  let edge = syncPosition;
  if (edge === null && seekable.length > 0) edge = seekable.end(seekable.length - 1) - EDGE_MARGIN_S;
  return edge !== null && edge > current + MIN_JUMP_S ? edge : null;
}

const KEY_OWNERS = new Set(["BUTTON", "A"]);

/** Whether a key press toggles the stream: Space, no modifier, not aimed at something that takes it. */
export function spaceToggles(event: Pick<KeyboardEvent, "code" | "ctrlKey" | "metaKey" | "altKey" | "target">, video: HTMLVideoElement): boolean {
  if (event.code !== "Space" || event.ctrlKey || event.metaKey || event.altKey) return false;
  const target = event.target;
  if (target === video || isEditableTarget(target)) return false;
  return !(target instanceof HTMLElement && KEY_OWNERS.has(target.tagName));
}

interface StartDateElement extends HTMLVideoElement {
  getStartDate?: () => Date;
}

// The web view's own playback: the stream's start date plus the position.
function nativeRealTime(video: StartDateElement): number | null {
  const start = video.getStartDate?.().getTime();
  if (start === undefined || !Number.isFinite(start) || start === 0) return null;
  return start + video.currentTime * 1000;
}

function hlsRealTime(hls: HlsType): number | null {
  const time = hls.playingDate?.getTime();
  return time !== undefined && Number.isFinite(time) ? time : null;
}

export function attachLiveStream(video: HTMLVideoElement, src: string, events: LiveStreamEvents): () => void {
  let alive = true;
  let hls: HlsType | null = null;
  let resumed = false;

  const stopWatchdog = startStreamWatchdog(
    () => ({
      paused: video.paused,
      position: video.currentTime,
      realTime: () => (hls ? hlsRealTime(hls) : nativeRealTime(video)),
    }),
    () => events.onError(),
  );
  const stopSeekRescue = startStuckSeekRescue(video);

  const onBroken = () => events.onError();
  const onPause = () => {
    resumed = true;
  };
  const onPlay = () => {
    // Only one thing plays at a time: the TV pauses a catalogue video.
    if (getPlayerState().playing) postPlayerCommand("pause");
    if (resumed) {
      resumed = false;
      const to = resumePosition(video.currentTime, hls?.liveSyncPosition ?? null, video.seekable);
      if (to !== null) video.currentTime = to;
    }
  };
  const onKeyDown = (event: KeyboardEvent) => {
    if (!spaceToggles(event, video)) return;
    event.preventDefault();
    if (video.paused) video.play().catch(() => {});
    else video.pause();
  };
  video.addEventListener("ended", onBroken);
  video.addEventListener("error", onBroken);
  video.addEventListener("pause", onPause);
  video.addEventListener("play", onPlay);
  window.addEventListener("keydown", onKeyDown);
  // Closing the main window only hides it: the TV must not play on unseen.
  let unlistenHide: Unlisten | null = null;
  if (isDesktop) {
    listen("main-window-hide", () => video.pause()).then(
      (unlisten) => (alive ? (unlistenHide = unlisten) : unlisten()),
      () => {},
    );
  }

  // Asked for in so many words: the autoplay attribute waits for "enough
  // data", which the web view's own HLS may never report for a live stream.
  // Not in a hidden window, though: there it waits for the user, and
  // starts at the live edge then.
  const start = () => {
    if (!alive) return;
    if (document.visibilityState === "hidden") resumed = true;
    else video.play().catch(() => {});
  };

  import("hls.js").then(
    ({ default: Hls }) => {
      if (!alive) return;
      if (Hls.isSupported()) {
        const instance = new Hls({ enableWorker: false });
        hls = instance;
        instance.on(Hls.Events.ERROR, (_event, data) => {
          if (!data.fatal) return;
          if (data.type === Hls.ErrorTypes.MEDIA_ERROR) instance.recoverMediaError();
          else events.onError();
        });
        instance.once(Hls.Events.MANIFEST_PARSED, start);
        instance.loadSource(src);
        instance.attachMedia(video);
      } else if (video.canPlayType(HLS_MIME) !== "") {
        video.src = src;
        start();
      } else {
        events.onError();
      }
    },
    // Without its library the player stays black.
    () => {},
  );

  return () => {
    alive = false;
    stopWatchdog();
    stopSeekRescue();
    video.removeEventListener("ended", onBroken);
    video.removeEventListener("error", onBroken);
    video.removeEventListener("pause", onPause);
    video.removeEventListener("play", onPlay);
    window.removeEventListener("keydown", onKeyDown);
    unlistenHide?.();
    hls?.destroy();
    hls = null;
    video.removeAttribute("src");
    video.load();
  };
}
