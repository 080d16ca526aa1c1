// The sleep timer's command for the floating window's player, read from
// whatever "float:command" carried: anything else is dropped.
import { PLAYER_TAG, readPlayerCommand, type PlayerCommand } from "../../../player-page/protocol/playerProtocol";

export type FloatCommand = Extract<PlayerCommand, { cmd: "pause" | "fade" | "fadeReset" }>;

export function readFloatCommand(payload: unknown): FloatCommand | null {
  if (typeof payload !== "object" || payload === null) return null;
  const command = readPlayerCommand({ ...payload, target: PLAYER_TAG });
  return command?.cmd === "pause" || command?.cmd === "fade" || command?.cmd === "fadeReset" ? command : null;
}
