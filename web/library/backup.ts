// The library backup file.
import { normalizeLibrary, type Library } from "./library";

export const BACKUP_KIND = "vesperian-media-library";

export interface LibraryBackup {
  kind: typeof BACKUP_KIND;
  version: 1;
  /** ISO 8601 in UTC with milliseconds. */
  exportedAt: string;
  library: Library;
}

/** The backup text of the library, exported at `now` (epoch milliseconds). */
export function serializeBackup(library: Library, now: number): string {
  const backup: LibraryBackup = {
    kind: BACKUP_KIND,
    version: 1,
    exportedAt: new Date(now).toISOString(),
    library: {
      saved: library.saved,
      watchLater: library.watchLater,
      history: library.history,
      progress: library.progress,
      favoriteChannels: library.favoriteChannels,
      hiddenChannels: library.hiddenChannels,
      reminders: library.reminders,
    },
  };
  return JSON.stringify(backup, null, 2);
}

/**
 * The library a backup text holds, or null when the text is not a backup
 * (not JSON, not an object, another kind, or no library object). The version
 * is not looked at; entries of the wrong shape are dropped.
 */
export function parseBackup(text: string): Library | null {
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return null;
  }
  if (typeof value !== "object" || value === null) return null;
  const { kind, library } = value as Record<string, unknown>;
  if (kind !== BACKUP_KIND || typeof library !== "object" || library === null) return null;
  return normalizeLibrary(library);
}
