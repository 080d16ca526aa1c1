// The shell's file-system service: writing the one file that this window's
// save dialog last answered, once.
import { invoke } from "./bridge";

export async function writeTextFile(path: string, contents: string): Promise<void> {
  await invoke("fs.write_text_file", { path, contents });
}
