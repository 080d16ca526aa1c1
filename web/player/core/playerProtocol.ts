// The player page's side of the conversation: its address, and which window
// messages count as its reports. A report counts only from the player page's
// origin, from the frame's own window and with the tag; its numbers are read
// here, so nothing that is not a usable number reaches the player.

export type PlayerReportType = "ready" | "state" | "progress" | "rate" | "error";

export interface PlayerReport {
  type: PlayerReportType;
  /** Player state code; absent unless a number came. */
  state?: number;
  /** Seconds, finite and at least 0. */
  time?: number;
  /** Seconds, finite and at least 0; absent when unknown. */
  duration?: number;
  /** Finite and above 0. */
  rate?: number;
}

const REPORT_TYPES: ReadonlySet<string> = new Set<PlayerReportType>(["ready", "state", "progress", "rate", "error"]);

/** The player page's address for a video starting at the whole second. */
export function playerPageUrl(playerHost: string, youtubeId: string, start: number): string {
  const second = Number.isFinite(start) && start > 0 ? Math.floor(start) : 0;
  return `${playerHost}/?v=${encodeURIComponent(youtubeId)}&start=${second}&fs=0`;
}

const finiteAtLeast = (value: unknown, least: number): number | undefined =>
  typeof value === "number" && Number.isFinite(value) && value >= least ? value : undefined;

/**
 * The report a message carries, or null when it does not count: another
 * origin, another window (or no frame), no tag, an unknown type.
 */
export function readPlayerReport(
  event: Pick<MessageEvent, "origin" | "source" | "data">,
  playerOrigin: string,
  frameWindow: Window | null | undefined,
): PlayerReport | null {
  if (playerOrigin === "" || event.origin !== playerOrigin) return null;
  if (!frameWindow || event.source !== frameWindow) return null;
  const message = event.data as unknown;
  if (typeof message !== "object" || message === null) return null;
  const { source, type, data } = message as Record<string, unknown>;
  if (source !== "vm-player" || typeof type !== "string" || !REPORT_TYPES.has(type)) return null;
  const report: PlayerReport = { type: type as PlayerReportType };
  if (typeof data !== "object" || data === null) return report;
  const fields = data as Record<string, unknown>;
  const state = fields.state;
  if (typeof state === "number" && Number.isInteger(state)) report.state = state;
  const time = finiteAtLeast(fields.time, 0);
  if (time !== undefined) report.time = time;
  const duration = finiteAtLeast(fields.duration, 0);
  if (duration !== undefined) report.duration = duration;
  const rate = finiteAtLeast(fields.rate, Number.MIN_VALUE);
  if (rate !== undefined) report.rate = rate;
  return report;
}
