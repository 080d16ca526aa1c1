// A transparent band over the middle of the player frame: a click toggles
// playback, a double click goes fullscreen. It leaves the player page's own
// top and bottom controls reachable, and gets out of the way for a while
// after a click went into the frame itself.
import { useEffect, useRef, useState } from "react";
import { PLAYER_CLICK_EVENT } from "./useFrameFocus";

export interface ClickOverlayProps {
  /** Shown while the video plays. */
  active: boolean;
  onToggle(): void;
  onDouble(): void;
}

const CLICK_MEMORY_MS = 600;
const HIDE_MS = 8000;

export function ClickOverlay({ active, onToggle, onDouble }: ClickOverlayProps) {
  const [recentClick, setRecentClick] = useState(false);
  const [hidden, setHidden] = useState(false);
  const clickTimer = useRef<ReturnType<typeof setTimeout>>(undefined);

  useEffect(() => () => clearTimeout(clickTimer.current), []);

  useEffect(() => {
    let hideTimer: ReturnType<typeof setTimeout> | undefined;
    const show = () => {
      clearTimeout(hideTimer);
      window.removeEventListener("mousemove", show);
      setHidden(false);
    };
    const hide = () => {
      clearTimeout(hideTimer);
      setHidden(true);
      hideTimer = setTimeout(show, HIDE_MS);
      // The pointer moving over the page (not the frame) brings it back.
      window.addEventListener("mousemove", show);
    };
    window.addEventListener(PLAYER_CLICK_EVENT, hide);
    return () => {
      clearTimeout(hideTimer);
      window.removeEventListener(PLAYER_CLICK_EVENT, hide);
      window.removeEventListener("mousemove", show);
    };
  }, []);

  if (hidden || !(active || recentClick)) return null;
  return (
    <div
      data-click-overlay
      aria-hidden
      className="absolute inset-x-0 z-10 cursor-pointer"
      style={{ top: "max(15%, 64px)", bottom: "max(30%, 96px)" }}
      onClick={() => {
        // Kept for the second click of a double click, even once paused.
        setRecentClick(true);
        clearTimeout(clickTimer.current);
        clickTimer.current = setTimeout(() => setRecentClick(false), CLICK_MEMORY_MS);
        onToggle();
      }}
      onDoubleClick={onDouble}
    />
  );
}
