// A click into the cross-origin player frame takes keyboard focus into it,
// and the page's keys stop working. Focus that reached the frame other than
// by Tab is taken back, and the click overlay hears of the click.
import { useEffect } from "react";

/** Announced on `window` when a click went into the player frame. */
export const PLAYER_CLICK_EVENT = "vm:player-click";
const TAB_WINDOW_MS = 500;

export function useFrameFocus(getFrame: () => HTMLIFrameElement | null): void {
  useEffect(() => {
    let lastTab = -Infinity;
    let pending: ReturnType<typeof setTimeout> | undefined;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key === "Tab") lastTab = Date.now();
    };
    const onBlur = () => {
      clearTimeout(pending);
      // The frame is the active element only once the blur has been handled.
      pending = setTimeout(() => {
        const frame = getFrame();
        if (!frame || document.activeElement !== frame || Date.now() - lastTab <= TAB_WINDOW_MS) return;
        window.dispatchEvent(new Event(PLAYER_CLICK_EVENT));
        frame.blur();
        window.focus();
      }, 0);
    };
    window.addEventListener("keydown", onKeyDown, true);
    window.addEventListener("blur", onBlur);
    return () => {
      clearTimeout(pending);
      window.removeEventListener("keydown", onKeyDown, true);
      window.removeEventListener("blur", onBlur);
    };
  }, [getFrame]);
}
