// The player store and every operation on it. One frame plays one video;
// pages offer a slot for it and the host presents the frame over the slot,
// in the mini player, in fullscreen or parked off screen. The position is an
// estimate anchored at the player page's last report.
import { currentWindow } from "../../platform/window";
import { serviceConfig } from "../../catalogue";
import { isDesktop } from "../../kit/platform";
import { readAutoFloat } from "../../kit/settings";
import { createStore, useStore } from "../../kit/store";
import { commandMessage, type CommandFieldArgs, type PlayerCommand, type PlayerCommandName } from "../../../player-page/protocol/playerProtocol";
import { canFloat, closeFloatWindow, openFloatWindow } from "../float/floatController";
import { readPlaybackRate, snapRate, writePlaybackRate } from "./playbackRate";
import type { PlayerVideo } from "./playerVideo";

export interface PlayerState {
  /** The loaded video; null: no player. */
  video: PlayerVideo | null;
  /** Start position (seconds) of the current frame load. */
  start: number;
  /** Grows at every real (re)load; the frame is keyed by video id and nonce. */
  nonce: number;
  /** The placeholder the frame covers. */
  slot: HTMLElement | null;
  mini: boolean;
  /** The player page reports playing or buffering. */
  playing: boolean;
  /** The player page reported an error for this video. */
  failed: boolean;
  rate: number;
  /** The in-page player fills the window. */
  fullscreen: boolean;
  /** Id of the video that just ended. */
  ended: string | null;
}

const store = createStore<PlayerState>({
  video: null,
  start: 0,
  nonce: 0,
  slot: null,
  mini: false,
  playing: false,
  failed: false,
  rate: readPlaybackRate(),
  fullscreen: false,
  ended: null,
});

function update(change: Partial<PlayerState>): void {
  store.set({ ...store.get(), ...change });
}

export function usePlayerState(): PlayerState {
  return useStore(store);
}

export function getPlayerState(): PlayerState {
  return store.get();
}

/** Listens to every change of the store; answers the remover. */
export function subscribePlayer(listener: () => void): () => void {
  return store.subscribe(listener);
}

// ---- Values beside the store ---------------------------------------------

let frame: HTMLIFrameElement | null = null;
/** The position (seconds) at the last anchor, and when it was taken (epoch ms; null: never). */
let anchor = { time: 0, at: null as number | null };
let queuedFullscreen: string | null = null;
let queuedPlay: string | null = null;

export function setPlayerFrame(element: HTMLIFrameElement | null): void {
  frame = element;
}

export function getPlayerFrame(): HTMLIFrameElement | null {
  return frame;
}

/** The in-page player shows: a video, a slot, and neither mini nor failed. */
export function inPageVisible(state: PlayerState = store.get()): boolean {
  return state.video !== null && state.slot !== null && !state.mini && !state.failed;
}

// ---- Position ------------------------------------------------------------

export function setPosition(time: number): void {
  anchor = { time, at: Date.now() };
}

/** The estimated position in seconds: the anchor, moved on by the time played since at the rate. */
export function currentPosition(): number {
  const { playing, rate } = store.get();
  if (!playing || anchor.at === null) return anchor.time;
  return anchor.time + ((Date.now() - anchor.at) / 1000) * rate;
}

// ---- Loading and presenting ----------------------------------------------

/**
 * Loads the video into the frame at `start`. The same video is kept running
 * (only a changed title is taken) unless `force` asks for a fresh load.
 * Another video leaves the slot behind: it belongs to the page of the video
 * it was offered for, and a page of this one attaches its own.
 */
export function loadVideo(video: PlayerVideo, start: number, force = false): void {
  if (queuedFullscreen !== video.id) queuedFullscreen = null;
  const current = store.get().video;
  if (current?.id === video.id && !force) {
    if (current.title !== video.title) update({ video });
    return;
  }
  setPosition(start);
  const { nonce } = store.get();
  const slot = current?.id === video.id ? {} : { slot: null };
  update({ video, start, nonce: nonce + 1, playing: false, failed: false, mini: false, ended: null, ...slot });
  // Starting a video here ends the one in the floating window.
  void closeFloatWindow();
}

export function attachSlot(slot: HTMLElement, videoId: string): void {
  const state = store.get();
  if (state.video?.id !== videoId) return;
  update({ slot, mini: false, ...(queuedFullscreen === videoId ? { fullscreen: true } : {}) });
}

/** The next player of this video comes up in fullscreen when its slot attaches. */
export function queueFullscreen(videoId: string): void {
  queuedFullscreen = videoId;
}

/** The player page of this video gets "play" as soon as it is ready. */
export function queuePlay(videoId: string): void {
  queuedPlay = videoId;
}

/** Takes the queued play when it is for this video. */
export function takeQueuedPlay(videoId: string): boolean {
  if (queuedPlay !== videoId) return false;
  queuedPlay = null;
  return true;
}

/**
 * The slot's page goes away. When another video's watch page took its place
 * (`replaced`), the video stops: that page plays its own, never beside it.
 * Otherwise a playing video moves to the floating window (when it can and
 * auto-float is on) or to the mini player; anything else stops.
 */
export function releaseSlot(slot: HTMLElement, replaced = false): void {
  const state = store.get();
  if (state.slot !== slot) return;
  const playsOn = state.playing && !replaced;
  if (playsOn && canFloat && readAutoFloat()) detachToFloat(false);
  else if (playsOn) update({ slot: null, mini: true });
  else stopPlayer();
}

/** Hands the video, at its position, to the floating window. */
export function detachToFloat(focus: boolean): void {
  const { video, playing, fullscreen } = store.get();
  if (!video) return;
  const position = currentPosition();
  if (fullscreen) void setPlayerFullscreen(false);
  stopPlayer();
  // A window that cannot be opened leaves nothing playing; nothing is shown.
  openFloatWindow(video, position, playing, focus).catch(() => undefined);
}

export function stopPlayer(): void {
  frame = null;
  anchor = { time: 0, at: Date.now() };
  update({ video: null, slot: null, mini: false, playing: false, failed: false, fullscreen: false, ended: null });
}

/** Sets the in-page fullscreen and, in the desktop host, the window's own. */
export async function setPlayerFullscreen(on: boolean): Promise<void> {
  if (!on) queuedFullscreen = null;
  const state = store.get();
  if (on === state.fullscreen || (on && !state.video)) return;
  update({ fullscreen: on });
  if (!isDesktop) return;
  try {
    await currentWindow().setFullscreen(on);
  } catch {
    // The page keeps its own fullscreen; the window stays as it is.
  }
}

export function toggleFullscreen(): Promise<void> {
  return setPlayerFullscreen(!store.get().fullscreen);
}

// ---- Commands and reports ------------------------------------------------

/** Posts a command to the frame's player page, on its origin only; no frame, no effect. */
export function postPlayerCommand<N extends PlayerCommandName>(cmd: N, ...[fields]: CommandFieldArgs<N>): void {
  const target = frame?.contentWindow;
  if (!target || serviceConfig.playerOrigin === "") return;
  target.postMessage(commandMessage({ ...fields, cmd } as PlayerCommand), serviceConfig.playerOrigin);
}

export function setPlaybackRate(rate: number): void {
  const snapped = snapRate(rate);
  writePlaybackRate(snapped);
  update({ rate: snapped });
  postPlayerCommand("rate", { rate: snapped });
}

/** The rate the player applied (also one picked in its own menu). */
export function applyReportedRate(rate: number): void {
  const snapped = snapRate(rate);
  if (snapped === store.get().rate) return;
  writePlaybackRate(snapped);
  update({ rate: snapped });
}

export function setPlaying(playing: boolean): void {
  if (playing === store.get().playing) return;
  setPosition(currentPosition());
  update(playing ? { playing, ended: null } : { playing });
}

export function markEnded(): void {
  const { video } = store.get();
  if (video) update({ ended: video.id, playing: false });
}

export function markFailed(): void {
  update({ failed: true, playing: false, mini: false });
}

/** Seeks the loaded video and plays it; false (and nothing sent) for any other video or a failed player. */
export function seekAndPlay(videoId: string, time: number): boolean {
  const { video, failed } = store.get();
  if (video?.id !== videoId || failed) return false;
  setPosition(time);
  postPlayerCommand("seek", { time });
  postPlayerCommand("play");
  return true;
}
