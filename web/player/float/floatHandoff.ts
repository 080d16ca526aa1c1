// The payload of "float:progress" and "float:return", read from whatever the
// event carried: anything that is not one is dropped.
import { isYoutubeId } from "../../kit/youtube";
import type { PlayerVideo } from "../core/playerVideo";

export interface FloatHandoff {
  video: PlayerVideo;
  /** Seconds. */
  time: number;
  /** Seconds; 0 while unknown. */
  duration: number;
  playing: boolean;
}

const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null;

export function readFloatHandoff(payload: unknown): FloatHandoff | null {
  if (!isRecord(payload) || !isRecord(payload.video)) return null;
  const { id, youtubeId, title, channelTitle } = payload.video;
  const { time, duration, playing } = payload;
  if (typeof id !== "string" || id === "" || typeof youtubeId !== "string" || !isYoutubeId(youtubeId)) return null;
  if (typeof title !== "string" || typeof channelTitle !== "string" || typeof playing !== "boolean") return null;
  if (typeof time !== "number" || !Number.isFinite(time) || time < 0) return null;
  const knownDuration = typeof duration === "number" && Number.isFinite(duration) && duration > 0 ? duration : 0;
  return { video: { id, youtubeId, title, channelTitle }, time, duration: knownDuration, playing };
}
