// What each report of the player page does, in order: one handler for every
// presentation of the player (the main window's host and the floating page).
import { isPlayingState, PLAYER_STATE, type PlayerReport } from "../../../player-page/protocol/playerProtocol";
import { clearEndOfVideoTimer } from "../autoplay/autoplayState";
import {
  applyReportedRate,
  getPlayerState,
  markEnded,
  markFailed,
  postPlayerCommand,
  setPlaying,
  setPosition,
  takeQueuedPlay,
} from "../core/playerState";

/** Where the watching goes: the library in the main window; the floating window hands it to the main window. */
export interface ReportLibrary {
  recordWatch(id: string): void;
  setProgress(id: string, time: number, duration: number): void;
}

export function handlePlayerReport(report: PlayerReport, library: ReportLibrary): void {
  const { video, rate } = getPlayerState();
  if (!video) return;
  if (report.type === "error") markFailed();
  if (report.type === "ready") {
    if (rate !== 1) postPlayerCommand("rate", { rate });
    if (takeQueuedPlay(video.id)) postPlayerCommand("play");
  }
  if (report.type === "rate" && report.rate !== undefined) applyReportedRate(report.rate);
  if (report.type === "state" && report.state !== undefined) {
    setPlaying(isPlayingState(report.state));
    if (report.state === PLAYER_STATE.playing) library.recordWatch(video.id);
    if (report.state === PLAYER_STATE.ended) {
      markEnded();
      clearEndOfVideoTimer();
    }
  }
  if ((report.type === "progress" || report.type === "state") && report.time !== undefined) {
    setPosition(report.time);
    library.setProgress(video.id, report.time, report.duration ?? 0);
  }
}
