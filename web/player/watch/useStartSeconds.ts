import { useRef } from "react";
import { resumePosition, useLibrarySelector, type Library } from "../../library";
import { getPlayerState } from "../core/playerState";

/**
 * Where the page's player starts, decided once when the page mounts: 0 when
 * the player already holds this video (back from the mini player or the
 * floating window), else the saved position worth resuming.
 */
export function useStartSeconds(id: string): number {
  const decided = useRef<number | null>(null);
  // The first read is kept, so later progress reports do not re-render the page.
  return useLibrarySelector((library: Library) => {
    decided.current ??= id === "" || getPlayerState().video?.id === id ? 0 : resumePosition(library, id);
    return decided.current;
  });
}
