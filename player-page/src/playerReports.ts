import { PLAYER_STATE } from "../protocol/playerProtocol";
import type { ParentChannel } from "./parentChannel";
import type { YouTubePlayer } from "./youtubeApi";

/** While playing, the position is reported this often. */
export const PROGRESS_INTERVAL_MS = 1000;

const seconds = (value: unknown) => (typeof value === "number" && Number.isFinite(value) && value > 0 ? value : 0);

/** Turns the player's events into reports to the parent, and reports progress while playing. */
export function createPlayerReports(channel: ParentChannel) {
  let ticker: ReturnType<typeof setInterval> | undefined;
  const position = (player: YouTubePlayer) => ({
    time: seconds(player.getCurrentTime()),
    duration: seconds(player.getDuration()),
  });
  const stopTicker = () => {
    clearInterval(ticker);
    ticker = undefined;
  };

  return {
    ready() {
      channel.report("ready");
    },
    // The player's own codes pass through: 0 ended, 1 playing, 3 buffering,
    // and the rest (2 paused, -1 unstarted, 5 cued) mean not playing.
    state(player: YouTubePlayer, state: number) {
      channel.report("state", { state, ...position(player) });
      if (state !== PLAYER_STATE.playing) stopTicker();
      else ticker ??= setInterval(() => channel.report("progress", position(player)), PROGRESS_INTERVAL_MS);
    },
    progress(player: YouTubePlayer) {
      channel.report("progress", position(player));
    },
    rate(rate: number) {
      if (Number.isFinite(rate) && rate > 0) channel.report("rate", { rate });
    },
    error() {
      stopTicker();
      channel.report("error");
    },
  };
}
