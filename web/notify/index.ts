// The notifiers' public face: the one module other folders import.
export { evaluateReminders, type ReminderCheck } from "./evaluateReminders";
export { NotificationSettings } from "./NotificationSettings";
export { diffNotifyState, normalizeNotifyState, type NotifyDiff, type NotifyState, type NotifySwitches } from "./notifyState";
export { useFavoriteChannelNotifier } from "./useFavoriteChannelNotifier";
export { useFollowNotifier } from "./useFollowNotifier";
export { useReminderNotifier } from "./useReminderNotifier";
