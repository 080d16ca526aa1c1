// The player page in its frame, as every presentation of the player shows
// it; the store's commands and reports go through this frame.
import { useTranslation } from "react-i18next";
import { playerPageUrl } from "../../../player-page/protocol/playerProtocol";
import { serviceConfig } from "../../catalogue";
import { setPlayerFrame } from "../core/playerState";
import type { PlayerVideo } from "../core/playerVideo";

export interface PlayerFrameProps {
  video: PlayerVideo;
  /** Seconds; the page starts at the whole second. */
  start: number;
  /** Off screen: kept out of the Tab order. */
  parked?: boolean;
}

export function PlayerFrame({ video, start, parked = false }: PlayerFrameProps) {
  const { t } = useTranslation();
  return (
    <iframe
      ref={setPlayerFrame}
      src={playerPageUrl(serviceConfig.playerHost, video.youtubeId, start)}
      title={`${t("player.title")}: ${video.title}`}
      allow="autoplay; encrypted-media; fullscreen"
      sandbox="allow-scripts allow-same-origin allow-presentation allow-popups"
      tabIndex={parked ? -1 : undefined}
      className="block size-full border-0"
    />
  );
}
