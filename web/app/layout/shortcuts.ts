// The layout's global keyboard shortcuts: search, settings and undo. The
// decision is a plain function; useGlobalShortcuts carries it out.
import { useEffect } from "react";
import { useNavigate } from "react-router";
import { useLibraryActions } from "../../library";
import { isEditableTarget } from "../../kit/isEditableTarget";
import { GLOBAL_SEARCH_ID } from "../../kit/ids";

export type Shortcut = "search" | "settings" | "undo";

export interface ShortcutKey {
  key: string;
  metaKey: boolean;
  ctrlKey: boolean;
  shiftKey: boolean;
}

/** What a key press asks for; Command and Control both count as the modifier, Alt is ignored. */
export function shortcutFor(event: ShortcutKey, editable: boolean): Shortcut | null {
  const mod = event.metaKey || event.ctrlKey;
  const key = event.key.toLowerCase();
  if ((mod && key === "k") || (!mod && event.key === "/" && !editable)) return "search";
  if (mod && event.key === ",") return "settings";
  if (mod && key === "z" && !event.shiftKey && !editable) return "undo";
  return null;
}

function focusGlobalSearch(): void {
  const field = document.getElementById(GLOBAL_SEARCH_ID);
  if (!(field instanceof HTMLInputElement)) return;
  field.focus();
  field.select();
}

/** One key-down listener on the window for as long as the calling component is mounted. */
export function useGlobalShortcuts(): void {
  const navigate = useNavigate();
  // Only the operation: a library change need not re-render the layout.
  const { undoLast } = useLibraryActions();

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      switch (shortcutFor(event, isEditableTarget(event.target))) {
        case "search":
          event.preventDefault();
          focusGlobalSearch();
          break;
        case "settings":
          event.preventDefault();
          void navigate("/settings");
          break;
        case "undo":
          // Left to the browser when there is nothing to undo.
          if (undoLast()) event.preventDefault();
          break;
        case null:
          break;
      }
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [navigate, undoLast]);
}
