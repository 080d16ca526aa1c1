// Writes a text file the user chooses: in the desktop host through its save
// dialog and file writer, in a browser as a download.
import { isDesktop } from "../../kit/platform";

const JSON_FILTER = { name: "JSON", extensions: ["json"] };

/**
 * True once saved, false when the user cancelled; rejects when the dialog or
 * the write fails. `title` names what is saved, for the desktop's dialog.
 */
export async function saveTextFile(title: string, fileName: string, text: string): Promise<boolean> {
  if (!isDesktop) return download(fileName, text);
  // Rarely used: the services' modules load on the first save.
  const [{ save }, { writeTextFile }] = await Promise.all([import("../../platform/dialog"), import("../../platform/fs")]);
  const path = await save({ title, defaultPath: fileName, filters: [JSON_FILTER] });
  if (path === null) return false;
  await writeTextFile(path, text);
  return true;
}

function download(fileName: string, text: string): boolean {
  const url = URL.createObjectURL(new Blob([text], { type: "application/json" }));
  try {
    const link = document.createElement("a");
    link.href = url;
    link.download = fileName;
    link.click();
  } finally {
    URL.revokeObjectURL(url);
  }
  return true;
}
