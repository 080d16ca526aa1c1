// The page inside the floating window: a title bar to drag the window by and
// the player, a second presentation of the same player as the main window's:
// its own store holds the one video, and its frame is driven by the same
// command poster and report handler. It reports its position to the main
// window, hands the video back on request, obeys the sleep timer, and closes
// its own window.
import { X } from "lucide-react";
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef } from "react";
import { useTranslation } from "react-i18next";
import { useLocation } from "react-router";
import type { PlayerReport } from "../../../player-page/protocol/playerProtocol";
import { serviceConfig } from "../../catalogue";
import { dragRegion } from "../../platform/dragRegion";
import { emit, listen, type Unlisten } from "../../platform/events";
import { currentWindow } from "../../platform/window";
import { isDesktop, isMac } from "../../kit/platform";
import { Button } from "../../kit/ui";
import {
  attachSlot,
  currentPosition,
  getPlayerFrame,
  getPlayerState,
  loadVideo,
  postPlayerCommand,
  queuePlay,
  setPlayerFullscreen,
  toggleFullscreen,
  usePlayerState,
} from "../core/playerState";
import type { PlayerVideo } from "../core/playerVideo";
import { ClickOverlay } from "../host/ClickOverlay";
import { handlePlayerReport, type ReportLibrary } from "../host/handlePlayerReport";
import { PlayerFrame } from "../host/PlayerFrame";
import { useFrameFocus } from "../host/useFrameFocus";
import { usePlayerKeys } from "../host/usePlayerKeys";
import { usePlayerReports } from "../host/usePlayerReports";
import { readFloatCommand } from "./floatCommand";
import type { FloatHandoff } from "./floatHandoff";
import { readFloatQuery } from "./floatQuery";

/** Listens to each shell event for the page's life; registrations that end after it are removed at once. */
function useShellEvents(handlers: Record<string, (payload: unknown) => void>): void {
  useEffect(() => {
    if (!isDesktop) return;
    let gone = false;
    const removers: Unlisten[] = [];
    for (const [name, handler] of Object.entries(handlers)) {
      listen(name, ({ payload }) => handler(payload)).then(
        (remove) => (gone ? remove() : removers.push(remove)),
        () => undefined,
      );
    }
    return () => {
      gone = true;
      for (const remove of removers.splice(0)) remove();
    };
  }, [handlers]);
}

/**
 * The floating window's watching goes to the main window, which keeps the
 * library: every position report is handed on with whether the video plays.
 */
function createFloatReporter(video: PlayerVideo) {
  let duration = 0;
  const handoff = (time: number): FloatHandoff => ({ video, time, duration, playing: getPlayerState().playing });
  const library: ReportLibrary = {
    // The playing flag travels with every hand-off.
    recordWatch: () => undefined,
    setProgress: (_id, time, reported) => {
      if (reported > 0) duration = reported;
      if (isDesktop) void emit("float:progress", handoff(time)).catch(() => undefined);
    },
  };
  return { library, handoff: () => handoff(currentPosition()) };
}

export function FloatPage() {
  const { t } = useTranslation();
  const { search } = useLocation();
  const { video, start, play } = useMemo(() => readFloatQuery(search), [search]);
  const { playing, fullscreen } = usePlayerState();
  const slot = useRef<HTMLDivElement>(null);
  const reporter = useMemo(() => createFloatReporter(video), [video]);

  useEffect(() => {
    document.title = video.title;
  }, [video.title]);

  // This window's one video, in its own store, over the frame area, for the window's life.
  useLayoutEffect(() => {
    const element = slot.current;
    if (!element) return;
    if (play) queuePlay(video.id);
    loadVideo(video, start);
    attachSlot(element, video.id);
  }, [video, start, play]);

  // This window's player page shows its own error view and keeps its own
  // rate: those reports are the main window's alone.
  usePlayerReports(
    useCallback(
      (report: PlayerReport) => {
        if (report.type !== "rate" && report.type !== "error") handlePlayerReport(report, reporter.library);
      },
      [reporter],
    ),
  );
  usePlayerKeys({ rateKeys: false });
  useFrameFocus(getPlayerFrame);

  /** Sends the hand-off as `event`, then closes this window. */
  const leave = useCallback(
    async (event: "float:return" | "float:progress") => {
      if (!isDesktop) return;
      await emit(event, reporter.handoff()).catch(() => undefined);
      await currentWindow()
        .destroy()
        .catch(() => undefined);
    },
    [reporter],
  );

  // The main window's requests: hand the video back, or the sleep timer's commands.
  const shellHandlers = useMemo(
    () => ({
      "float:recall": () => void leave("float:return"),
      "float:command": (payload: unknown) => {
        const command = readFloatCommand(payload);
        if (command) postPlayerCommand(command.cmd, command);
      },
    }),
    [leave],
  );
  useShellEvents(shellHandlers);

  // Fullscreen entered or left through the window manager hides or shows the title bar.
  useEffect(() => {
    if (!isDesktop) return;
    const window = currentWindow();
    let gone = false;
    let remove: Unlisten | undefined;
    window
      .onResized(() => {
        window.isFullscreen().then(
          (full) => !gone && full !== getPlayerState().fullscreen && void setPlayerFullscreen(full),
          () => undefined,
        );
      })
      .then(
        (stop) => (gone ? stop() : (remove = stop)),
        () => undefined,
      );
    return () => {
      gone = true;
      remove?.();
    };
  }, []);

  if (serviceConfig.playerHost === "" || video.youtubeId === "") return null;
  return (
    <div className="flex h-screen flex-col bg-black text-white select-none">
      {!fullscreen && (
        <div {...dragRegion} className={`flex h-9 shrink-0 items-center gap-2 pr-1 ${isMac ? "pl-[78px]" : "pl-3"}`}>
          <span {...dragRegion} className="min-w-0 flex-1 truncate text-[13px] font-medium" title={video.title}>
            {video.title}
          </span>
          <Button
            variant="ghost"
            size="sm"
            className="text-white/85 hover:bg-white/10 hover:text-white"
            onClick={() => void leave("float:return")}
          >
            {t("player.backToApp")}
          </Button>
          {!isMac && (
            <button
              type="button"
              title={t("player.closeWindow")}
              aria-label={t("player.closeWindow")}
              className="grid size-7 place-items-center rounded-md text-white/85 hover:bg-[#c42b1c] hover:text-white"
              onClick={() => void leave("float:progress")}
            >
              <X size={15} aria-hidden />
            </button>
          )}
        </div>
      )}
      <div ref={slot} className="relative min-h-0 flex-1">
        <PlayerFrame video={video} start={start} />
        <ClickOverlay active={playing} onToggle={() => postPlayerCommand("toggle")} onDouble={() => void toggleFullscreen()} />
      </div>
    </div>
  );
}
