// The shell's self-update service.
import { invoke } from "./bridge";

/** What a check offers: a strictly newer version than the running one. */
export interface UpdateOffer {
  version: string;
  /** The feed's notes as given: plain lines, or a JSON text of lines by language. */
  notes: string | null;
  date: string | null;
}

/** The offer, or null when the running version is current. */
export const check = (): Promise<UpdateOffer | null> => invoke<UpdateOffer | null>("updater.check");

/** Installs the version the last check offered; the new version runs after a restart. */
export async function downloadAndInstall(version: string): Promise<void> {
  await invoke("updater.download_and_install", { version });
}
