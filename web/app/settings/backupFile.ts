// The backup file's name and how a chosen file is read.

/** "orvello-library-" and the UTC date of `now` (epoch milliseconds). */
export function backupFileName(now: number): string {
  return `orvello-library-${new Date(now).toISOString().slice(0, 10)}.json`;
}

/**
 * Far above the largest library's backup (about 1 MB); a larger file is
 * refused unread, as is one that is not UTF-8 text.
 */
export const MAX_BACKUP_BYTES = 16 * 1024 * 1024;

/** The file's text, or the empty text when it is too large, unreadable or not UTF-8 (a leading byte-order mark is dropped). */
export async function readBackupText(file: Blob): Promise<string> {
  if (file.size > MAX_BACKUP_BYTES) return "";
  try {
    return new TextDecoder("utf-8", { fatal: true }).decode(await readBytes(file));
  } catch {
    return "";
  }
}

function readBytes(file: Blob): Promise<ArrayBuffer> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(reader.result as ArrayBuffer);
    reader.onerror = () => reject(reader.error ?? new Error("unreadable"));
    reader.readAsArrayBuffer(file);
  });
}
