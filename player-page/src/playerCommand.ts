export const COMMAND_TARGET = "vm-player";

export type PlayerCommand =
  | { cmd: "play" | "pause" | "toggle" | "toggleMute" | "fadeReset" }
  | { cmd: "seek"; time: number }
  | { cmd: "seekBy"; delta: number }
  | { cmd: "rate"; rate: number }
  | { cmd: "fade"; level: number };

const clamp = (value: number, low: number, high: number) => Math.min(high, Math.max(low, value));

function finite(value: unknown): number | null {
  return typeof value === "number" && Number.isFinite(value) ? value : null;
}

/** The command a message carries, or null for anything that is not a well-formed one. */
export function readPlayerCommand(data: unknown): PlayerCommand | null {
  if (typeof data !== "object" || data === null) return null;
  const message = data as Record<string, unknown>;
  if (message.target !== COMMAND_TARGET) return null;
  switch (message.cmd) {
    case "play":
    case "pause":
    case "toggle":
    case "toggleMute":
    case "fadeReset":
      return { cmd: message.cmd };
    case "seek": {
      const time = finite(message.time);
      return time === null ? null : { cmd: "seek", time: Math.max(0, time) };
    }
    case "seekBy": {
      const delta = finite(message.delta);
      return delta === null ? null : { cmd: "seekBy", delta };
    }
    case "rate": {
      const rate = finite(message.rate);
      return rate === null ? null : { cmd: "rate", rate: clamp(rate, 0.25, 2) };
    }
    case "fade": {
      const level = finite(message.level);
      return level === null ? null : { cmd: "fade", level: clamp(level, 0, 1) };
    }
    default:
      return null;
  }
}
