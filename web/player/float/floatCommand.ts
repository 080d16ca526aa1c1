// The sleep timer's command for the floating window's player, read from
// whatever "float:command" carried: anything else is dropped.
import type { PlayerCommandName } from "../core/playerState";

export interface FloatCommand {
  cmd: Extract<PlayerCommandName, "pause" | "fade" | "fadeReset">;
  fields: Record<string, number>;
}

export function readFloatCommand(payload: unknown): FloatCommand | null {
  if (typeof payload !== "object" || payload === null) return null;
  const { cmd, level } = payload as Record<string, unknown>;
  if (cmd === "pause" || cmd === "fadeReset") return { cmd, fields: {} };
  if (cmd !== "fade" || typeof level !== "number" || !Number.isFinite(level)) return null;
  return { cmd, fields: { level: Math.min(1, Math.max(0, level)) } };
}
