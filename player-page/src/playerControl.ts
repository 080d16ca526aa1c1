import { isPlayingState, type PlayerCommand } from "../protocol/playerProtocol";
import type { YouTubePlayer } from "./youtubeApi";

/**
 * Applies commands to the player. A fade scales the volume the player had
 * when the fade began; fadeReset gives that volume back.
 */
export function createPlayerControl(player: YouTubePlayer, onSeek: () => void): (command: PlayerCommand) => void {
  let volumeBeforeFade: number | null = null;

  const seekTo = (seconds: number) => {
    const duration = player.getDuration();
    const end = Number.isFinite(duration) && duration > 0 ? duration : Infinity;
    player.seekTo(Math.min(end, Math.max(0, seconds)), true);
    onSeek();
  };

  return (command) => {
    switch (command.cmd) {
      case "play":
        player.playVideo();
        break;
      case "pause":
        player.pauseVideo();
        break;
      case "toggle":
        if (isPlayingState(player.getPlayerState())) player.pauseVideo();
        else player.playVideo();
        break;
      case "seek":
        seekTo(command.time);
        break;
      case "seekBy":
        seekTo(player.getCurrentTime() + command.delta);
        break;
      case "rate":
        player.setPlaybackRate(command.rate);
        break;
      case "toggleMute":
        if (player.isMuted()) player.unMute();
        else player.mute();
        break;
      case "fade":
        volumeBeforeFade ??= player.getVolume();
        player.setVolume(Math.round(volumeBeforeFade * command.level));
        break;
      case "fadeReset":
        if (volumeBeforeFade !== null) player.setVolume(volumeBeforeFade);
        volumeBeforeFade = null;
        break;
    }
  };
}
