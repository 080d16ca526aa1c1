// The playback keys of the player, while it is shown; only the main
// window's player has the rate keys.
import { useEffect } from "react";
import { isEditableTarget } from "../../kit/isEditableTarget";
import { isSpaceOnControl, playerKeyAction } from "../core/playerKeys";
import { RATE_STEP } from "../core/playbackRate";
import {
  getPlayerState,
  inPageVisible,
  postPlayerCommand,
  setPlaybackRate,
  setPlayerFullscreen,
  toggleFullscreen,
} from "../core/playerState";

export function usePlayerKeys({ rateKeys }: { rateKeys: boolean }): void {
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      const state = getPlayerState();
      if (!inPageVisible(state) || isEditableTarget(event.target) || isSpaceOnControl(event.code, event.target)) return;
      // A dialog owns the keyboard while it is open.
      if (document.querySelector('[role="dialog"]')) return;
      const action = playerKeyAction(event, { fullscreen: state.fullscreen, rateKeys });
      if (!action) return;
      event.preventDefault();
      switch (action.kind) {
        case "leaveFullscreen":
          void setPlayerFullscreen(false);
          break;
        case "toggleFullscreen":
          void toggleFullscreen();
          break;
        case "rateBy":
          setPlaybackRate(state.rate + action.step * RATE_STEP);
          break;
        case "command":
          postPlayerCommand(action.cmd);
          break;
        case "seekBy":
          postPlayerCommand("seekBy", { delta: action.delta });
          break;
      }
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [rateKeys]);
}
