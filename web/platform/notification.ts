// The shell's notification service (the desktop's notification server).
import { invoke } from "./bridge";

export type NotificationPermission = "granted" | "denied" | "default";

export function isPermissionGranted(): Promise<boolean> {
  return invoke<boolean>("notification.is_permission_granted");
}

export function requestPermission(): Promise<NotificationPermission> {
  return invoke<NotificationPermission>("notification.request_permission");
}

export function sendNotification(notification: { title: string; body: string }): Promise<void> {
  return invoke("notification.notify", notification);
}
