// One message listener for the host's life: the player page's reports.
import { useEffect } from "react";
import { serviceConfig } from "../../catalogue";
import { readPlayerReport } from "../core/playerProtocol";
import { getPlayerFrame } from "../core/playerState";
import { handlePlayerReport, type ReportLibrary } from "./handlePlayerReport";

export function usePlayerReports(library: ReportLibrary): void {
  useEffect(() => {
    const onMessage = (event: MessageEvent) => {
      const report = readPlayerReport(event, serviceConfig.playerOrigin, getPlayerFrame()?.contentWindow);
      if (report) handlePlayerReport(report, library);
    };
    window.addEventListener("message", onMessage);
    return () => window.removeEventListener("message", onMessage);
  }, [library]);
}
