// The notifiers' and the update flow's public face: the one module other folders import.
export { evaluateReminders, type ReminderCheck } from "./evaluateReminders";
export { NotificationSettings } from "./NotificationSettings";
export { diffNotifyState, normalizeNotifyState, type NotifyDiff, type NotifyState, type NotifySwitches } from "./notifyState";
export { useFavoriteChannelNotifier } from "./useFavoriteChannelNotifier";
export { useFollowNotifier } from "./useFollowNotifier";
export { useReminderNotifier } from "./useReminderNotifier";
export { parseReleaseNotes } from "./update/parseReleaseNotes";
export { SidebarUpdateCard } from "./update/SidebarUpdateCard";
export { UpdateDialog, UpdateDialogHost, type UpdateDialogProps } from "./update/UpdateDialog";
export { UpdateSettingsRow } from "./update/UpdateSettingsRow";
export {
  checkForUpdate,
  closeUpdateDialog,
  installUpdate,
  requestInstall,
  setUpdateState,
  useUpdateState,
  type UpdateState,
  type UpdateStatus,
} from "./update/updateState";
export { useAppVersion } from "./update/useAppVersion";
