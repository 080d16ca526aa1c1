// The page side of the desktop shell's bridge.
//
// Before any page script runs, the shell defines `window.__shell`, a frozen
// object that names the window the page lives in. Calls go to the shell as
// `POST ipc://localhost/<operation>` with a JSON body; the shell checks the
// page's origin and the window's permissions first and answers
// `{"ok":true,"value":…}` or `{"ok":false,"error":"…"}`. Operations are
// service operations written "service.operation" (checked against the
// window's permission set) or the application's own commands (plain names).

export interface ShellBridge {
  readonly label: string;
}

declare global {
  interface Window {
    __shell?: ShellBridge;
  }
}

export const IPC_BASE = "ipc://localhost/";

/** The shell's bridge object, when the page runs inside the desktop host. */
export function shellBridge(): ShellBridge | undefined {
  return typeof window === "undefined" ? undefined : window.__shell;
}

/** A call the shell refused or that failed; `message` is the shell's text. */
export class InvokeError extends Error {
  constructor(message: string) {
    super(message);
    this.name = "InvokeError";
  }
}

type Answer = { ok: true; value: unknown } | { ok: false; error: string };

function isAnswer(value: unknown): value is Answer {
  if (typeof value !== "object" || value === null) return false;
  const record = value as Record<string, unknown>;
  return record.ok === true ? "value" in record : record.ok === false && typeof record.error === "string";
}

export async function invoke<T = unknown>(operation: string, args: Record<string, unknown> = {}): Promise<T> {
  if (!shellBridge()) throw new InvokeError("Not running in the desktop host");
  let response: Response;
  try {
    response = await fetch(IPC_BASE + operation, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify(args),
    });
  } catch (error) {
    throw new InvokeError(`The shell did not answer ${operation}: ${String(error)}`);
  }
  let answer: unknown;
  try {
    answer = await response.json();
  } catch {
    throw new InvokeError(`The shell's answer to ${operation} is not JSON`);
  }
  if (!isAnswer(answer)) throw new InvokeError(`The shell's answer to ${operation} has no result`);
  if (!answer.ok) throw new InvokeError(answer.error);
  return answer.value as T;
}
