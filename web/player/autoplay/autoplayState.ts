// Autoplay and the sleep timer. The timer's deadline is wall-clock time; in
// its last ten seconds the volume fades out, then playback pauses, in the
// page's player and in the floating window alike.
import { emit } from "../../platform/events";
import { createLocalStore } from "../../kit/localStore";
import { readStoredText, writeStoredText } from "../../kit/storage";
import { useStore } from "../../kit/store";
import type { CommandFieldArgs } from "../../../player-page/protocol/playerProtocol";
import { getPlayerState, postPlayerCommand, subscribePlayer } from "../core/playerState";
import type { FloatCommand } from "../float/floatCommand";
import { canFloat, getFloatVideoId } from "../float/floatController";

export interface AutoplayState {
  autoplay: boolean;
  /** Epoch ms of the sleep deadline, "end" (pause after this video) or null (off). */
  sleepAt: number | "end" | null;
}

export type SleepChoice = number | "end" | null;

/** Minutes the timer offers. */
export const SLEEP_CHOICES: readonly number[] = [15, 30, 45, 60, 90];
export const SLEEP_TICK_MS = 500;
export const FADE_MS = 10_000;

// Plain text under the full key "vm.autoplayNext": "1" is on.
const AUTOPLAY_KEY = "autoplayNext";

// Cleared local data leaves autoplay as if never switched on.
const store = createLocalStore<AutoplayState>({ autoplay: readStoredText(AUTOPLAY_KEY) === "1", sleepAt: null }, (state) => ({ ...state, autoplay: false }));
let ticker: ReturnType<typeof setInterval> | undefined;
let faded = false;
// The video whose end the "after this video" timer took: that end starts no countdown.
let heldEnd: string | null = null;

function update(change: Partial<AutoplayState>): void {
  store.set({ ...store.get(), ...change });
}

export function useAutoplayState(): AutoplayState {
  return useStore(store);
}

export function setAutoplay(on: boolean): void {
  writeStoredText(AUTOPLAY_KEY, on ? "1" : "0");
  update({ autoplay: on });
}

export function autoplayAllowed(): boolean {
  const { autoplay, sleepAt } = store.get();
  return autoplay && sleepAt !== "end";
}

/** Whether the end of this video may count down to the next one. */
export function autoplayAllowedAfter(videoId: string): boolean {
  return autoplayAllowed() && heldEnd !== videoId;
}

/** A timer command to the page's player and, while one plays there, to the floating window. */
export function sleepCommand<N extends FloatCommand["cmd"]>(cmd: N, ...fields: CommandFieldArgs<N>): void {
  postPlayerCommand(cmd, ...fields);
  if (canFloat && getFloatVideoId() !== null) void emit("float:command", { ...fields[0], cmd }).catch(() => undefined);
}

export function stopSleepTicker(): void {
  clearInterval(ticker);
  ticker = undefined;
  if (faded) {
    faded = false;
    sleepCommand("fadeReset");
  }
}

function tick(): void {
  const { sleepAt } = store.get();
  if (typeof sleepAt !== "number") return;
  const left = sleepAt - Date.now();
  if (left <= 0) {
    sleepCommand("pause");
    stopSleepTicker();
    update({ sleepAt: null });
  } else if (left <= FADE_MS) {
    faded = true;
    sleepCommand("fade", { level: left / FADE_MS });
  }
}

/** Minutes from now, the end of this video, or off; any earlier fade is undone first. */
export function setSleepTimer(value: SleepChoice): void {
  stopSleepTicker();
  update({ sleepAt: typeof value === "number" ? Date.now() + value * 60_000 : value });
  if (typeof value === "number") ticker = setInterval(tick, SLEEP_TICK_MS);
}

/**
 * The page's player reported the end of its video: an "after this video"
 * timer has done its job. Called after the end was marked, so the countdown
 * that end would start is held back.
 */
export function clearEndOfVideoTimer(): void {
  if (store.get().sleepAt !== "end") return;
  const ended = getPlayerState().ended;
  heldEnd = ended;
  update({ sleepAt: null });
  if (ended === null) return;
  // Played again (or another video): its next end counts down as usual.
  const stop = subscribePlayer(() => {
    if (getPlayerState().ended === ended) return;
    if (heldEnd === ended) heldEnd = null;
    stop();
  });
}
