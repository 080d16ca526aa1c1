// System notifications: through the desktop host's notification service, or
// the browser's web notifications outside it. Neither helper ever rejects.
import { isDesktop } from "./platform";

const loadService = () => import("../platform/notification");

/** Makes sure notifications may be shown, asking the user when needed. */
export async function ensureNotifyPermission(): Promise<boolean> {
  try {
    if (isDesktop) {
      const service = await loadService();
      if (await service.isPermissionGranted()) return true;
      return (await service.requestPermission()) === "granted";
    }
    if (typeof Notification === "undefined") return false;
    if (Notification.permission === "granted") return true;
    return (await Notification.requestPermission()) === "granted";
  } catch {
    return false;
  }
}

// The sends still under way, in order. They go to the shell one at a time:
// a burst (many reminders done in one run) would otherwise take every call
// the shell lets a window have waiting, and it refuses the rest.
let sending: Promise<void> = Promise.resolve();

/** Shows one notification; never asks for permission. */
export async function showNotification(title: string, body: string): Promise<void> {
  try {
    if (isDesktop) {
      const service = await loadService();
      sending = sending.then(() => service.sendNotification({ title, body })).catch(() => undefined);
      return;
    }
    if (typeof Notification === "undefined" || Notification.permission !== "granted") return;
    new Notification(title, { body });
  } catch {
    // A notification that cannot be shown is not worth an error.
  }
}
