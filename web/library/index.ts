// The library's public face: the one module other folders import.
export {
  EMPTY_LIBRARY,
  FINISHED_RATIO,
  LIBRARY_LIMITS,
  MAX_ID_LENGTH,
  RESUME_MIN_SECONDS,
  continueWatchingEntries,
  countEntries,
  hasEntry,
  isFinished,
  limitOf,
  mergeLibraries,
  progressOf,
  progressRatio,
  resumePosition,
  type EntryListName,
  type Library,
  type LibraryEntry,
  type ProgressEntry,
  type ToggleListName,
  type UndoEntry,
} from "./library";
export {
  LIBRARY_KEY,
  LibraryProvider,
  useLibrary,
  useLibraryActions,
  useLibrarySelector,
  type LibraryActions,
  type LibraryContextValue,
} from "./LibraryProvider";
export { BACKUP_KIND, parseBackup, serializeBackup, type LibraryBackup } from "./backup";
export { FOLLOWS_LIMIT, isFollowing, readFollows, toggleFollow, useFollows, type Follow, type Followable } from "./follows";
export { FollowButton } from "./FollowButton";
