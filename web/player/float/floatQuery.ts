// The "/float" page's query: the video, where to start and whether to play.
import type { PlayerVideo } from "../core/playerVideo";

export interface FloatQuery {
  video: PlayerVideo;
  /** Seconds; 0 when the query holds no usable number. */
  start: number;
  play: boolean;
}

export function readFloatQuery(search: string): FloatQuery {
  const query = new URLSearchParams(search);
  const start = Number(query.get("start") ?? "");
  return {
    video: {
      id: query.get("id") ?? "",
      youtubeId: query.get("v") ?? "",
      title: query.get("title") ?? "",
      channelTitle: query.get("channel") ?? "",
    },
    // A negative or endless start would make every report one the main window drops.
    start: Number.isFinite(start) && start > 0 ? start : 0,
    play: query.get("play") === "1",
  };
}
