// The one player frame of the main window. Pages offer a slot; the host lays
// the frame over it, or shows it as the mini player, in fullscreen, or parks
// it off screen. The frame element itself never moves in the document, so a
// change of presentation only restyles its container and never reloads it.
import clsx from "clsx";
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import type { PlayerReport } from "../../../player-page/protocol/playerProtocol";
import { serviceConfig, watchPath } from "../../catalogue";
import { useLibraryActions } from "../../library";
import { Button } from "../../kit/ui";
import { useUpNext } from "../autoplay/upNext";
import { clampMiniWidth, readMiniWidth, writeMiniWidth } from "../core/miniWidth";
import {
  getPlayerFrame,
  inPageVisible,
  postPlayerCommand,
  stopPlayer,
  toggleFullscreen,
  usePlayerState,
  type PlayerState,
} from "../core/playerState";
import { ClickOverlay } from "./ClickOverlay";
import { handlePlayerReport } from "./handlePlayerReport";
import { MiniPlayerBar, ResizeGrip } from "./MiniPlayerBar";
import { PlayerFrame } from "./PlayerFrame";
import { clearPlacement, trackSlot } from "./trackSlot";
import { useDesktopPlayer } from "./useDesktopPlayer";
import { useFrameFocus } from "./useFrameFocus";
import { usePlayerKeys } from "./usePlayerKeys";
import { usePlayerReports } from "./usePlayerReports";

export type PlayerMode = "fullscreen" | "mini" | "parked" | "inPage";

export function playerMode(state: PlayerState): PlayerMode {
  if (inPageVisible(state) && state.fullscreen) return "fullscreen";
  if (state.mini) return "mini";
  if (!state.slot) return "parked";
  return "inPage";
}

const CONTAINER_CLASSES: Record<PlayerMode, string> = {
  fullscreen: "fixed inset-0 z-[60] flex flex-col bg-black",
  mini: "fixed right-4 bottom-4 z-40 flex flex-col overflow-hidden rounded-2xl bg-neutral-900 shadow-pop ring-1 ring-white/10",
  parked: "pointer-events-none fixed top-0 left-[-10000px] h-[360px] w-[640px]",
  inPage: "fixed z-20 overflow-hidden rounded-2xl bg-black",
};

const FRAME_AREA_CLASSES: Record<PlayerMode, string> = {
  fullscreen: "relative min-h-0 flex-1",
  mini: "relative aspect-video w-full",
  parked: "relative size-full",
  inPage: "relative size-full",
};

function FullscreenUpNextBar() {
  const { t } = useTranslation();
  const upNext = useUpNext();
  if (!upNext) return null;
  return (
    <div role="status" className="flex shrink-0 items-center gap-3 bg-neutral-900 px-5 py-3 text-[13px] text-white">
      <span className="min-w-0 flex-1 truncate">
        {t("autoplay.upNext", { seconds: upNext.left })} <strong>{upNext.title}</strong>
      </span>
      <Button variant="ghost" size="sm" className="text-white/85 hover:bg-white/10 hover:text-white" onClick={upNext.cancel}>
        {t("autoplay.cancel")}
      </Button>
      <Button variant="primary" size="sm" onClick={upNext.playNow}>
        {t("autoplay.playNow")}
      </Button>
    </div>
  );
}

export function PlayerHost() {
  const { t } = useTranslation();
  const state = usePlayerState();
  const library = useLibraryActions();
  const navigateTo = useNavigate();
  // The router's navigate changes with the location; the listeners stay.
  const navigateRef = useRef(navigateTo);
  useEffect(() => {
    navigateRef.current = navigateTo;
  });
  const navigate = useCallback((path: string) => void navigateRef.current(path), []);

  usePlayerReports(useCallback((report: PlayerReport) => handlePlayerReport(report, library), [library]));
  usePlayerKeys({ rateKeys: true });
  useFrameFocus(getPlayerFrame);
  useDesktopPlayer(navigate, library);

  const [miniWidth, setMiniWidth] = useState(() => readMiniWidth());
  const [resizing, setResizing] = useState(false);
  useEffect(() => {
    const onResize = () => setMiniWidth((width) => clampMiniWidth(width));
    window.addEventListener("resize", onResize);
    return () => window.removeEventListener("resize", onResize);
  }, []);

  const { video, nonce, start, slot, playing } = state;
  const shown = video !== null && !state.failed && serviceConfig.playerHost !== "";
  const mode = playerMode(state);
  const container = useRef<HTMLDivElement>(null);

  useLayoutEffect(() => {
    const element = container.current;
    if (!element) return;
    if (mode === "inPage" && slot) return trackSlot(element, slot);
    if (mode === "mini") element.style.width = `${miniWidth}px`;
    return () => clearPlacement(element);
  }, [shown, mode, slot, miniWidth]);

  if (!shown) return null;
  const parked = mode === "parked";
  return (
    <div
      ref={container}
      data-player-mode={mode}
      role={mode === "mini" ? "region" : undefined}
      aria-label={mode === "mini" ? t("player.mini") : undefined}
      className={CONTAINER_CLASSES[mode]}
    >
      {mode === "mini" && (
        <>
          <ResizeGrip
            width={miniWidth}
            clamp={clampMiniWidth}
            onResize={setMiniWidth}
            onDragChange={setResizing}
            onDone={writeMiniWidth}
          />
          <MiniPlayerBar
            video={video}
            playing={playing}
            onOpen={() => navigate(watchPath(video.id))}
            onPlay={() => postPlayerCommand("play")}
            onPause={() => postPlayerCommand("pause")}
            onClose={stopPlayer}
          />
        </>
      )}
      <div className={clsx(FRAME_AREA_CLASSES[mode], resizing && "pointer-events-none")}>
        <PlayerFrame key={`${video.id}:${nonce}`} video={video} start={start} parked={parked} />
        {!parked && (
          <ClickOverlay
            active={playing}
            onToggle={() => postPlayerCommand("toggle")}
            onDouble={() => {
              if (inPageVisible()) void toggleFullscreen();
            }}
          />
        )}
      </div>
      {mode === "fullscreen" && <FullscreenUpNextBar />}
    </div>
  );
}
