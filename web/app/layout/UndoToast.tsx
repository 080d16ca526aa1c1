import { X } from "lucide-react";
import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { useLibrary } from "../../library";

/** How long the toast shows a removal; the removal stays undoable afterwards. */
export const UNDO_TOAST_MS = 8000;

/** The keyboard hint beside "Undo": the platform text decides, the user agent when it is empty. */
export function undoKeyHint(platform: string, userAgent: string): string {
  return /mac/i.test(platform || userAgent) ? "⌘Z" : "Ctrl+Z";
}

/** Offers to take back the last removal from the library. */
export function UndoToast() {
  const { t } = useTranslation();
  const { undo, undoLast, dismissUndo } = useLibrary();
  const [hiddenId, setHiddenId] = useState<number | null>(null);
  const pendingId = undo?.id ?? null;

  useEffect(() => {
    if (pendingId === null) return undefined;
    const timer = window.setTimeout(() => setHiddenId(pendingId), UNDO_TOAST_MS);
    return () => window.clearTimeout(timer);
  }, [pendingId]);

  const visible = undo !== null && undo.id !== hiddenId;
  // In the page's colours swapped, so it stands out in either theme.
  return (
    <div className="pointer-events-none fixed inset-x-0 bottom-6 z-[60] flex justify-center px-4">
      <div role="status" aria-live="polite">
        {visible && (
          <div className="pointer-events-auto flex items-center gap-1 rounded-xl bg-fg py-1.5 pr-1.5 pl-4 text-[13px] text-bg shadow-pop">
            <span className="mr-2">{t(undo.message)}</span>
            <button
              type="button"
              onClick={undoLast}
              className="inline-flex h-8 items-center gap-2 rounded-lg px-2.5 font-semibold text-bg transition-colors hover:bg-bg/10"
            >
              {t("undo.action")}
              <kbd aria-hidden className="font-sans text-[12px] font-normal text-bg/55">{undoKeyHint(navigator.platform, navigator.userAgent)}</kbd>
            </button>
            <button
              type="button"
              aria-label={t("undo.close")}
              title={t("undo.close")}
              onClick={dismissUndo}
              className="inline-flex size-8 items-center justify-center rounded-lg text-bg/70 transition-colors hover:bg-bg/10 hover:text-bg"
            >
              <X size={16} aria-hidden />
            </button>
          </div>
        )}
      </div>
    </div>
  );
}
