// How far the viewer got in a playlist, read from the library. Unlike a
// card's bar, a row shows any progress, not only from 20 s on.
import { hasEntry, isFinished, progressOf, type Library } from "../../library";
import type { Video } from "../records";

export interface PlaylistItemProgress {
  started: boolean;
  finished: boolean;
  /** 0 to 1; undefined when no position is known. */
  ratio: number | undefined;
}

export function playlistItemProgress(library: Library, id: string): PlaylistItemProgress {
  const entry = progressOf(library, id);
  if (entry && isFinished(entry)) return { started: true, finished: true, ratio: 1 };
  if (entry && entry.duration > 0 && entry.time > 0) return { started: true, finished: false, ratio: Math.min(1, entry.time / entry.duration) };
  return { started: hasEntry(library.history, id), finished: false, ratio: undefined };
}

/**
 * Where "continue" leads: the last started video in display order (the
 * furthest position, not the latest in time), or the one after it when that
 * one is finished; null when none was started or the last one is done.
 */
export function playlistContinueTarget(library: Library, videos: readonly Video[]): Video | null {
  for (let index = videos.length - 1; index >= 0; index--) {
    const video = videos[index]!;
    const progress = playlistItemProgress(library, video.id);
    if (!progress.started) continue;
    if (!progress.finished) return video;
    return videos[index + 1] ?? null;
  }
  return null;
}
