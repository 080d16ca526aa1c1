// The shell's dialog service: the platform's own save-file dialog.
import { invoke } from "./bridge";

export interface FileFilter {
  name: string;
  /** Without the dot. */
  extensions: string[];
}

export interface SaveDialogOptions {
  /** The dialog's title: what saving does. */
  title?: string;
  /** A plain file name the dialog proposes; the shell refuses paths. */
  defaultPath?: string;
  filters?: FileFilter[];
}

/** The chosen absolute path, or null when the user cancelled. */
export const save = (options: SaveDialogOptions): Promise<string | null> =>
  invoke<string | null>("dialog.save", { ...options });
