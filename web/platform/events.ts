// Events between the shell and the pages. The shell delivers an event to a
// page by dispatching a DOM event named SHELL_EVENT on `window` whose detail is
// `{event, payload}`; it delivers only names the page has asked for with
// "event.listen".
import { invoke } from "./bridge";

export const SHELL_EVENT = "__shell_event";

/** Notices the shell itself sends (payloads in their own interfaces). */
export const WINDOW_DESTROYED = "shell:window-destroyed";
export const WINDOW_RESIZED = "shell:window-resized";
export const WINDOW_FOCUS = "shell:window-focus";

export interface ShellEvent<T = unknown> {
  event: string;
  payload: T;
}

export type EventHandler<T = unknown> = (event: ShellEvent<T>) => void;
export type Unlisten = () => void;

// The page listens for the shell's DOM event only while it has handlers.
const handlers = new Map<string, Set<EventHandler>>();

function deliver(domEvent: Event): void {
  const detail = (domEvent as CustomEvent<unknown>).detail;
  if (typeof detail !== "object" || detail === null) return;
  const { event, payload } = detail as { event?: unknown; payload?: unknown };
  if (typeof event !== "string") return;
  for (const handler of [...(handlers.get(event) ?? [])]) {
    try {
      handler({ event, payload });
    } catch (error) {
      console.error(error);
    }
  }
}

function remove(event: string, handler: EventHandler): boolean {
  const set = handlers.get(event);
  if (!set?.delete(handler) || set.size > 0) return false;
  handlers.delete(event);
  if (handlers.size === 0) window.removeEventListener(SHELL_EVENT, deliver);
  return true;
}

/** Listens for an event addressed to this window; resolves to its remover. */
export async function listen<T = unknown>(event: string, handler: EventHandler<T>): Promise<Unlisten> {
  if (handlers.size === 0) window.addEventListener(SHELL_EVENT, deliver);
  let set = handlers.get(event);
  const first = !set;
  if (!set) {
    set = new Set();
    handlers.set(event, set);
  }
  set.add(handler as EventHandler);
  if (first) {
    try {
      await invoke("event.listen", { event });
    } catch (error) {
      remove(event, handler as EventHandler);
      throw error;
    }
  }
  return () => {
    // The last handler of an event: the shell need not deliver it any more.
    if (remove(event, handler as EventHandler)) void invoke("event.unlisten", { event }).catch(() => undefined);
  };
}

/** Sends an event to every window. */
export function emit(event: string, payload: unknown = null): Promise<void> {
  return invoke("event.emit", { event, payload });
}

/** Sends an event to the window with the given label only. */
export function emitTo(target: string, event: string, payload: unknown = null): Promise<void> {
  return invoke("event.emit_to", { target, event, payload });
}
