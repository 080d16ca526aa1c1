// The TV page's own fullscreen: a black layer over the window, and in the
// desktop host the native window's fullscreen kept in step with it.
import { useCallback, useEffect, useRef, useState } from "react";
import { currentWindow } from "../../platform/window";
import { isEditableTarget } from "../../kit/isEditableTarget";
import { isDesktop } from "../../kit/platform";

type FullscreenKey = "toggle" | "leave";

/** What a key press asks of the fullscreen layer: F toggles, Escape leaves. */
export function fullscreenKey(event: Pick<KeyboardEvent, "code" | "ctrlKey" | "metaKey" | "altKey" | "target">): FullscreenKey | null {
  if (event.ctrlKey || event.metaKey || event.altKey || isEditableTarget(event.target)) return null;
  if (event.code === "KeyF") return "toggle";
  if (event.code === "Escape") return "leave";
  return null;
}

const ignore = () => {};

export function useTvFullscreen(): { full: boolean; toggle: () => void } {
  const [full, setFull] = useState(false);
  const toggle = useCallback(() => setFull((value) => !value), []);
  // The last state asked of the native window; null until the layer was first on.
  const requested = useRef<boolean | null>(null);

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      const key = fullscreenKey(event);
      if (key === null) return;
      event.preventDefault();
      setFull((value) => (key === "toggle" ? !value : false));
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, []);

  useEffect(() => {
    if (!isDesktop || (!full && requested.current === null)) return;
    requested.current = full;
    currentWindow().setFullscreen(full).catch(ignore);
  }, [full]);

  // Left by the window manager or the system: the layer follows.
  useEffect(() => {
    if (!isDesktop || !full) return;
    const win = currentWindow();
    let ended = false;
    let unlisten: (() => void) | null = null;
    win
      .onResized(() => {
        win.isFullscreen().then((still) => {
          if (!still && !ended) setFull(false);
        }, ignore);
      })
      .then((stop) => {
        if (ended) stop();
        else unlisten = stop;
      }, ignore);
    return () => {
      ended = true;
      unlisten?.();
    };
  }, [full]);

  useEffect(
    () => () => {
      if (isDesktop && requested.current === true) currentWindow().setFullscreen(false).catch(ignore);
    },
    [],
  );

  return { full, toggle };
}
