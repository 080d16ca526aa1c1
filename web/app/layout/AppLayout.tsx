import { lazy, Suspense } from "react";
import { Outlet } from "react-router";
import { FeedbackDialogHost } from "../../catalogue";
import { UpdateDialogHost, useFavoriteChannelNotifier, useFollowNotifier, useReminderNotifier } from "../../notify";
import { PlayerHost } from "../../player";
import { useConsent } from "../legal/consent";
import { APP_SCROLLER_ID } from "../../kit/ids";
import { LegalBlock } from "./LegalBlock";
import { useGlobalShortcuts } from "./shortcuts";
import { Sidebar } from "./Sidebar";
import { TopBar } from "./TopBar";
import { UndoToast } from "./UndoToast";
import { useScrollToTop } from "./useScrollToTop";

// Shown once per legal version, so it loads only when needed.
const ConsentScreen = lazy(() => import("../legal/ConsentScreen").then((module) => ({ default: module.ConsentScreen })));

/**
 * The main window's frame around every page. It stays mounted while pages
 * change, so the shortcut listener and the hosts below keep their state.
 */
export function AppLayout() {
  // Before the consent gate: the notifiers run while it shows, too.
  useFavoriteChannelNotifier();
  useFollowNotifier();
  useReminderNotifier();
  useScrollToTop();
  useGlobalShortcuts();
  const { accepted, accept } = useConsent();

  if (!accepted) {
    return (
      <Suspense fallback={null}>
        <ConsentScreen onAccept={accept} />
      </Suspense>
    );
  }

  return (
    <div className="flex h-full">
      <Sidebar />
      <div id={APP_SCROLLER_ID} className="flex min-w-0 flex-1 flex-col overflow-y-auto">
        <TopBar />
        <main className="mx-auto w-full max-w-[1500px] flex-1 px-7 pt-6 pb-12 max-[640px]:px-4">
          <Suspense fallback={null}>
            <Outlet />
          </Suspense>
        </main>
        <footer className="hidden shrink-0 border-t border-line px-7 py-4 narrow:block max-[640px]:px-4">
          <LegalBlock />
        </footer>
      </div>
      <Suspense fallback={null}>
        <PlayerHost />
      </Suspense>
      <UndoToast />
      <FeedbackDialogHost />
      <UpdateDialogHost />
    </div>
  );
}
