// What the host does with each report of the player page, in order.
import { clearEndOfVideoTimer } from "../autoplay/autoplayState";
import type { PlayerReport } from "../core/playerProtocol";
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

export interface ReportLibrary {
  recordWatch(id: string): void;
  setProgress(id: string, time: number, duration: number): void;
}

const PLAYING = 1;
const ENDED = 0;
const BUFFERING = 3;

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
    setPlaying(report.state === PLAYING || report.state === BUFFERING);
    if (report.state === PLAYING) library.recordWatch(video.id);
    if (report.state === ENDED) {
      markEnded();
      clearEndOfVideoTimer();
    }
  }
  if ((report.type === "progress" || report.type === "state") && report.time !== undefined) {
    setPosition(report.time);
    library.setProgress(video.id, report.time, report.duration ?? 0);
  }
}
