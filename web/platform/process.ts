// The shell's process service.
import { invoke } from "./bridge";

/** Starts the installed program with the same arguments and ends this one. */
export async function restart(): Promise<void> {
  await invoke("process.restart");
}
