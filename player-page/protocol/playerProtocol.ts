// The player protocol: how the application and the player page talk. The
// application frames the page at its address, posts commands to it and reads
// its reports. The page's build and the application's both compile this one
// module, so the tag, the state codes and every message's shape and checks
// are written once.

/** The tag of every message: a command's `target`, a report's `source`. */
export const PLAYER_TAG = "vm-player";

/** The YouTube player's state codes, which the page passes through. */
export const PLAYER_STATE = { unstarted: -1, ended: 0, playing: 1, paused: 2, buffering: 3, cued: 5 } as const;

/** Playing or buffering: the video runs (every other code means it does not). */
export function isPlayingState(state: number): boolean {
  return state === PLAYER_STATE.playing || state === PLAYER_STATE.buffering;
}

const finite = (value: unknown): number | null => (typeof value === "number" && Number.isFinite(value) ? value : null);
const clamp = (value: number, low: number, high: number) => Math.min(high, Math.max(low, value));
const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null;

// ---- The page's address -------------------------------------------------

const YOUTUBE_ID = /^[A-Za-z0-9_-]{11}$/;

/** The player page's address for a video starting at the whole second, without the player's own fullscreen button. */
export function playerPageUrl(playerHost: string, youtubeId: string, start: number): string {
  const second = Number.isFinite(start) && start > 0 ? Math.floor(start) : 0;
  return `${playerHost}/?v=${encodeURIComponent(youtubeId)}&start=${second}&fs=0`;
}

export interface PageQuery {
  /** The YouTube id to play, or null when `v` is not one. */
  videoId: string | null;
  /** Whole seconds to start at. */
  start: number;
  /** False when the address asks for the player's own fullscreen button to be hidden (fs=0). */
  fullscreenButton: boolean;
}

/** What the page's address asks for, read the page's side. */
export function readPageQuery(search: string): PageQuery {
  const query = new URLSearchParams(search);
  const v = query.get("v") ?? "";
  const start = Number(query.get("start") ?? 0);
  return {
    videoId: YOUTUBE_ID.test(v) ? v : null,
    start: Number.isFinite(start) && start > 0 ? Math.floor(start) : 0,
    fullscreenButton: query.get("fs") !== "0",
  };
}

// ---- Commands: application → page ----------------------------------------

/** Each command and the fields it carries beside its name (flat, never nested). */
export interface CommandFields {
  play: Record<never, never>;
  pause: Record<never, never>;
  toggle: Record<never, never>;
  toggleMute: Record<never, never>;
  fadeReset: Record<never, never>;
  /** Seconds, at least 0. */
  seek: { time: number };
  /** Seconds either way. */
  seekBy: { delta: number };
  /** 0.25 to 2. */
  rate: { rate: number };
  /** Volume level, 0 to 1 of what it was when the fade began. */
  fade: { level: number };
}

export type PlayerCommandName = keyof CommandFields;

export type PlayerCommand = { [N in PlayerCommandName]: { cmd: N } & CommandFields[N] }[PlayerCommandName];

/** The arguments after a command's name: its fields, which may be left out when it has none. */
export type CommandFieldArgs<N extends PlayerCommandName> = Record<never, never> extends CommandFields[N]
  ? [fields?: CommandFields[N]]
  : [fields: CommandFields[N]];

/** The window message that carries a command. */
export function commandMessage(command: PlayerCommand): PlayerCommand & { target: typeof PLAYER_TAG } {
  return { ...command, target: PLAYER_TAG };
}

/** The command a message carries, its numbers made safe; null for anything that is not a well-formed one. */
export function readPlayerCommand(data: unknown): PlayerCommand | null {
  if (!isRecord(data) || data.target !== PLAYER_TAG) return null;
  switch (data.cmd) {
    case "play":
    case "pause":
    case "toggle":
    case "toggleMute":
    case "fadeReset":
      return { cmd: data.cmd };
    case "seek": {
      const time = finite(data.time);
      return time === null ? null : { cmd: "seek", time: Math.max(0, time) };
    }
    case "seekBy": {
      const delta = finite(data.delta);
      return delta === null ? null : { cmd: "seekBy", delta };
    }
    case "rate": {
      const rate = finite(data.rate);
      return rate === null ? null : { cmd: "rate", rate: clamp(rate, 0.25, 2) };
    }
    case "fade": {
      const level = finite(data.level);
      return level === null ? null : { cmd: "fade", level: clamp(level, 0, 1) };
    }
    default:
      return null;
  }
}

// ---- Reports: page → application -----------------------------------------

export type PlayerReportType = "ready" | "state" | "progress" | "rate" | "error";

export interface ReportData {
  /** Player state code (`PLAYER_STATE`). */
  state?: number;
  /** Seconds, finite and at least 0. */
  time?: number;
  /** Seconds, finite and at least 0. */
  duration?: number;
  /** Finite and above 0. */
  rate?: number;
}

/** A report as the application reads it: its type and the usable numbers of its data. */
export interface PlayerReport extends ReportData {
  type: PlayerReportType;
}

const REPORT_TYPES: ReadonlySet<string> = new Set<PlayerReportType>(["ready", "state", "progress", "rate", "error"]);

/** The window message that carries a report. */
export function reportMessage(type: PlayerReportType, data?: ReportData): { source: typeof PLAYER_TAG; type: PlayerReportType; data?: ReportData } {
  return data === undefined ? { source: PLAYER_TAG, type } : { source: PLAYER_TAG, type, data };
}

const finiteAtLeast = (value: unknown, least: number): number | undefined => {
  const number = finite(value);
  return number !== null && number >= least ? number : undefined;
};

/** The report a message body carries, with only its usable numbers; null without the tag or with an unknown type. */
function readReportMessage(message: unknown): PlayerReport | null {
  if (!isRecord(message)) return null;
  const { source, type, data } = message;
  if (source !== PLAYER_TAG || typeof type !== "string" || !REPORT_TYPES.has(type)) return null;
  const report: PlayerReport = { type: type as PlayerReportType };
  if (!isRecord(data)) return report;
  if (typeof data.state === "number" && Number.isInteger(data.state)) report.state = data.state;
  const time = finiteAtLeast(data.time, 0);
  if (time !== undefined) report.time = time;
  const duration = finiteAtLeast(data.duration, 0);
  if (duration !== undefined) report.duration = duration;
  const rate = finiteAtLeast(data.rate, Number.MIN_VALUE);
  if (rate !== undefined) report.rate = rate;
  return report;
}

/**
 * The report a window message carries, or null when it does not count: a
 * report counts only from the player page's origin, from the frame's own
 * window and with the tag.
 */
export function readPlayerReport(
  event: Pick<MessageEvent, "origin" | "source" | "data">,
  playerOrigin: string,
  frameWindow: Window | null | undefined,
): PlayerReport | null {
  if (playerOrigin === "" || event.origin !== playerOrigin) return null;
  if (!frameWindow || event.source !== frameWindow) return null;
  return readReportMessage(event.data);
}
