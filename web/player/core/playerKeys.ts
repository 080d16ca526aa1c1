// The playback keys, by physical key code. The page's player and the
// floating window share the table; only the page's player has rate keys.

export type PlayerKeyAction =
  | { kind: "leaveFullscreen" }
  | { kind: "toggleFullscreen" }
  | { kind: "rateBy"; step: 1 | -1 }
  | { kind: "command"; cmd: "toggle" | "toggleMute" }
  | { kind: "seekBy"; delta: -10 | -5 | 5 | 10 };

export interface PlayerKey {
  code: string;
  shiftKey: boolean;
  ctrlKey: boolean;
  metaKey: boolean;
  altKey: boolean;
}

export interface PlayerKeyOptions {
  fullscreen: boolean;
  /** Shift + Period / Comma change the rate. */
  rateKeys: boolean;
}

const PLAIN_KEYS: Readonly<Record<string, PlayerKeyAction>> = {
  Space: { kind: "command", cmd: "toggle" },
  KeyK: { kind: "command", cmd: "toggle" },
  ArrowLeft: { kind: "seekBy", delta: -5 },
  ArrowRight: { kind: "seekBy", delta: 5 },
  KeyJ: { kind: "seekBy", delta: -10 },
  KeyL: { kind: "seekBy", delta: 10 },
  KeyM: { kind: "command", cmd: "toggleMute" },
  KeyF: { kind: "toggleFullscreen" },
};

/** What a key asks of the player; null: the key is not the player's (its default stays). */
export function playerKeyAction(key: PlayerKey, { fullscreen, rateKeys }: PlayerKeyOptions): PlayerKeyAction | null {
  if (key.ctrlKey || key.metaKey || key.altKey) return null;
  if (key.code === "Escape") return fullscreen ? { kind: "leaveFullscreen" } : null;
  if (key.shiftKey) {
    if (!rateKeys) return null;
    if (key.code === "Period") return { kind: "rateBy", step: 1 };
    if (key.code === "Comma") return { kind: "rateBy", step: -1 };
    return null;
  }
  return PLAIN_KEYS[key.code] ?? null;
}

/** Space on a button or a link presses it: the player leaves it alone. */
export function isSpaceOnControl(code: string, target: EventTarget | null): boolean {
  return code === "Space" && target instanceof HTMLElement && (target.tagName === "BUTTON" || target.tagName === "A");
}
