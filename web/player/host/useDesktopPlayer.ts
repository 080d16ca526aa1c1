// The player's ties to the desktop host: the hand-off to the floating window
// when the main window loses focus, what the floating window reports back,
// the pause when the main window is closed, and fullscreen left through the
// window manager.
import { useEffect } from "react";
import { watchPath } from "../../catalogue";
import { listen, type Unlisten } from "../../platform/events";
import { currentWindow } from "../../platform/window";
import { isDesktop } from "../../kit/platform";
import { readAutoFloat } from "../../kit/settings";
import {
  detachToFloat,
  getPlayerState,
  inPageVisible,
  loadVideo,
  postPlayerCommand,
  queuePlay,
  setPlayerFullscreen,
} from "../core/playerState";
import { canFloat, setFloatVideoId } from "../float/floatController";
import { readFloatHandoff, type FloatHandoff } from "../float/floatHandoff";
import type { ReportLibrary } from "./handlePlayerReport";

const BLUR_FLOAT_DELAY_MS = 250;

/** Registers every listener; whatever resolves after the host is gone is removed at once. */
function registerAll(registrations: Array<Promise<Unlisten>>): () => void {
  let gone = false;
  const removers: Unlisten[] = [];
  for (const registration of registrations) {
    registration.then(
      (remove) => (gone ? remove() : removers.push(remove)),
      () => undefined,
    );
  }
  return () => {
    gone = true;
    for (const remove of removers.splice(0)) remove();
  };
}

function storeHandoff(handoff: FloatHandoff, library: ReportLibrary): void {
  if (handoff.playing) library.recordWatch(handoff.video.id);
  library.setProgress(handoff.video.id, handoff.time, handoff.duration);
}

export function useDesktopPlayer(navigate: (path: string) => void, library: ReportLibrary): void {
  useEffect(() => {
    if (!isDesktop) return;
    const window = currentWindow();
    // Set by "main-window-hide", cleared by the next focus gain.
    let hidden = false;
    let blurTimer: ReturnType<typeof setTimeout> | undefined;

    const floatAfterBlur = async () => {
      if (hidden || !canFloat) return;
      const state = getPlayerState();
      if (!inPageVisible(state) || !state.playing || state.fullscreen || !readAutoFloat()) return;
      if (document.hasFocus()) return;
      const focused = await window.isFocused().catch(() => false);
      if (!focused && !hidden) detachToFloat(false);
    };

    const returnFromFloat = async (handoff: FloatHandoff) => {
      const { video, time, playing } = handoff;
      storeHandoff(handoff, library);
      if (playing) queuePlay(video.id);
      loadVideo(video, time, true);
      setFloatVideoId(null);
      navigate(watchPath(video.id));
      for (const step of [() => window.unminimize(), () => window.show(), () => window.setFocus()]) {
        await step().catch(() => undefined);
      }
    };

    const stop = registerAll([
      window.onFocusChanged((focused) => {
        if (focused) {
          hidden = false;
          return;
        }
        clearTimeout(blurTimer);
        blurTimer = setTimeout(() => void floatAfterBlur(), BLUR_FLOAT_DELAY_MS);
      }),
      listen("main-window-hide", () => {
        hidden = true;
        if (getPlayerState().playing) postPlayerCommand("pause");
      }),
      window.onResized(() => {
        if (!getPlayerState().fullscreen) return;
        window.isFullscreen().then(
          (full) => {
            if (!full && getPlayerState().fullscreen) void setPlayerFullscreen(false);
          },
          () => undefined,
        );
      }),
      listen("float:progress", ({ payload }) => {
        const handoff = readFloatHandoff(payload);
        if (handoff) storeHandoff(handoff, library);
      }),
      listen("float:return", ({ payload }) => {
        const handoff = readFloatHandoff(payload);
        if (handoff) void returnFromFloat(handoff);
      }),
    ]);
    return () => {
      clearTimeout(blurTimer);
      stop();
    };
  }, [navigate, library]);
}
