import clsx from "clsx";
import { useEffect, useLayoutEffect, useRef, type ReactNode, type RefObject } from "react";
import { createPortal } from "react-dom";
import { tabbableIn, wrapFocus } from "./focusTrap";

export interface DialogProps {
  /** The id of the element that names the dialog (its title). */
  labelledBy: string;
  onClose(): void;
  /** What takes the focus when the dialog opens; the dialog itself when not given. */
  initialFocus?: RefObject<HTMLElement | null>;
  /** Classes of the panel, after its own. */
  className?: string;
  children: ReactNode;
}

/**
 * A modal dialog over the whole window: a dimmed backdrop (a press on it
 * closes), Escape closes, Tab stays among the dialog's controls, the rest of
 * the page is inert while it shows, and the focus goes back where it was when
 * it closes.
 */
export function Dialog({ labelledBy, onClose, initialFocus, className, children }: DialogProps) {
  const layer = useRef<HTMLDivElement>(null);
  const panel = useRef<HTMLDivElement>(null);
  const close = useRef(onClose);
  useEffect(() => {
    close.current = onClose;
  });

  useLayoutEffect(() => {
    const before = document.activeElement;
    const madeInert = inertAllBut(layer.current!);
    (initialFocus?.current ?? panel.current)?.focus();
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key === "Escape") {
        close.current();
      } else if (event.key === "Tab" && panel.current) {
        const next = wrapFocus(tabbableIn(panel.current), document.activeElement as HTMLElement | null, event.shiftKey);
        if (next) {
          event.preventDefault();
          next.focus();
        }
      }
    };
    window.addEventListener("keydown", onKeyDown);
    return () => {
      window.removeEventListener("keydown", onKeyDown);
      // The page takes the focus again only once it is no longer inert.
      for (const element of madeInert) element.removeAttribute("inert");
      if (before instanceof HTMLElement && before.isConnected) before.focus();
    };
    // The dialog's own life: opened once, closed once.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  return createPortal(
    <div
      ref={layer}
      className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-4"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div
        ref={panel}
        role="dialog"
        aria-modal="true"
        aria-labelledby={labelledBy}
        tabIndex={-1}
        className={clsx("max-h-full w-full max-w-[460px] rounded-2xl border border-line bg-surface shadow-pop outline-none", className)}
      >
        {children}
      </div>
    </div>,
    document.body,
  );
}

/** Makes every other part of the page inert; answers the parts it changed. */
function inertAllBut(keep: Element): Element[] {
  const changed: Element[] = [];
  for (const element of document.body.children) {
    if (element === keep || element.hasAttribute("inert")) continue;
    element.setAttribute("inert", "");
    changed.push(element);
  }
  return changed;
}
