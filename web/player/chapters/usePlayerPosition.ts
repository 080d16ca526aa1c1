import { useEffect, useState } from "react";
import { currentPosition, getPlayerState } from "../core/playerState";

const positionOf = (videoId: string) => (getPlayerState().video?.id === videoId ? currentPosition() : null);

/** The player's position while it holds this video, else null; read again every second. */
export function usePlayerPosition(videoId: string): number | null {
  const [position, setPosition] = useState(() => positionOf(videoId));
  useEffect(() => {
    setPosition(positionOf(videoId));
    const timer = setInterval(() => setPosition(positionOf(videoId)), 1000);
    return () => clearInterval(timer);
  }, [videoId]);
  return position;
}
