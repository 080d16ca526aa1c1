// The shell's opener: shows an address with the system's default handler.
// The shell refuses any address outside its scope (mailto:, tel:, http:,
// https:).
import { invoke } from "./bridge";

export function openUrl(url: string): Promise<void> {
  return invoke("opener.open_url", { url });
}
