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

const handlers = new Map<string, Set<EventHandler>>();
let attached = false;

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

/** Listens for an event addressed to this window; resolves to its remover. */
export async function listen<T = unknown>(event: string, handler: EventHandler<T>): Promise<Unlisten> {
  if (!attached) {
    window.addEventListener(SHELL_EVENT, deliver);
    attached = true;
  }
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
      set.delete(handler as EventHandler);
      if (set.size === 0) handlers.delete(event);
      throw error;
    }
  }
  return () => {
    const current = handlers.get(event);
    if (!current?.delete(handler as EventHandler) || current.size > 0) return;
    handlers.delete(event);
    void invoke("event.unlisten", { event }).catch(() => undefined);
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
