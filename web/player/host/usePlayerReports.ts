// One message listener for the page's life: the reports of the player page
// in the store's frame, those that count.
import { useEffect } from "react";
import { readPlayerReport, type PlayerReport } from "../../../player-page/protocol/playerProtocol";
import { serviceConfig } from "../../catalogue";
import { getPlayerFrame } from "../core/playerState";

export function usePlayerReports(onReport: (report: PlayerReport) => void): void {
  useEffect(() => {
    const onMessage = (event: MessageEvent) => {
      const report = readPlayerReport(event, serviceConfig.playerOrigin, getPlayerFrame()?.contentWindow);
      if (report) onReport(report);
    };
    window.addEventListener("message", onMessage);
    return () => window.removeEventListener("message", onMessage);
  }, [onReport]);
}
