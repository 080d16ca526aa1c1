// Up-next: the choice of the next video, the countdown to it once a video
// ended in the page, the advance, the auto-advance chain, and the
// countdown's published state (the fullscreen player shows it too).
import type { Video } from "../../catalogue";
import { createStore, useStore } from "../../kit/store";
import { getPlayerState, queueFullscreen, queuePlay, type PlayerState } from "../core/playerState";

export const COUNTDOWN_SECONDS = 5;

export interface UpNextState {
  title: string;
  /** Whole seconds left. */
  left: number;
  cancel(): void;
  playNow(): void;
}

export interface NextVideo {
  video: Video;
  url: string;
}

const store = createStore<UpNextState | null>(null);

export function useUpNext(): UpNextState | null {
  return useStore(store);
}

export function publishUpNext(state: UpNextState | null): void {
  store.set(state);
}

// Auto-advance never goes back to a video it already left in one chain.
const left = new Set<string>();
let advancedTo: string | null = null;

/** A banner for `videoId` mounts: a video that auto-advance did not open starts a new chain. */
export function enterChain(videoId: string): void {
  if (videoId !== advancedTo) left.clear();
}

export function leftInChain(videoId: string): boolean {
  return left.has(videoId);
}

export interface NextChoice {
  video: Pick<Video, "id" | "liveStatus">;
  /** The playlist the page shows, its videos in the viewer's order, and this video's place in them (−1: not in it). */
  playlist: { id: string; videos: readonly Video[]; index: number } | null;
  /** The channel's other videos. */
  related: readonly Video[];
  /** Videos auto-advance already left. */
  skip(id: string): boolean;
  playlistUrl(videoId: string, playlistId: string): string;
  watchUrl(videoId: string): string;
}

/**
 * The video that follows: the next one of the playlist when the video is in
 * it (none at its end), else the first related video that is not live,
 * upcoming or already left. Streams and scheduled videos have none.
 */
export function chooseNextVideo({ video, playlist, related, skip, playlistUrl, watchUrl }: NextChoice): NextVideo | null {
  if (video.liveStatus !== "none" && video.liveStatus !== "completed") return null;
  if (playlist && playlist.index >= 0) {
    const next = playlist.videos[playlist.index + 1];
    return next ? { video: next, url: playlistUrl(next.id, playlist.id) } : null;
  }
  const candidate = related.find((other) => other.liveStatus !== "live" && other.liveStatus !== "upcoming" && !skip(other.id));
  return candidate ? { video: candidate, url: watchUrl(candidate.id) } : null;
}

/** The video ended where up-next counts down: in the page or in fullscreen, not in the mini player. */
export function endedInPage({ ended, slot, mini }: Pick<PlayerState, "ended" | "slot" | "mini">, videoId: string): boolean {
  return ended === videoId && slot !== null && !mini;
}

export interface CountdownChoice {
  /** `endedInPage` for the banner's video. */
  ended: boolean;
  hasNext: boolean;
  cancelled: boolean;
  /** Autoplay is on and the sleep timer did not take this end. */
  allowed: boolean;
}

/** The second the countdown starts from, or null when none runs. */
export function countdownStart({ ended, hasNext, cancelled, allowed }: CountdownChoice): number | null {
  return ended && hasNext && !cancelled && allowed ? COUNTDOWN_SECONDS : null;
}

/** One second later: the seconds still shown, or "advance" once none are left. */
export function countdownStep(seconds: number): number | "advance" {
  return seconds > 1 ? seconds - 1 : "advance";
}

/**
 * Moves on from `videoId` to the next video and answers its address: the
 * chain notes both, the next player comes up in fullscreen when this one
 * was, and it plays as soon as its player page is ready.
 */
export function advanceTo(videoId: string, next: NextVideo): string {
  left.add(videoId);
  advancedTo = next.video.id;
  if (getPlayerState().fullscreen) queueFullscreen(next.video.id);
  queuePlay(next.video.id);
  return next.url;
}
