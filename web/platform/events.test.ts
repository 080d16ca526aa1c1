import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { listen, SHELL_EVENT } from "./events";

/** The shell's bridge, answering every call; `failing` names an operation it refuses. */
function stubShell(failing?: string) {
  window.__shell = { label: "main" };
  const calls: string[] = [];
  vi.stubGlobal(
    "fetch",
    vi.fn(async (url: string, init: RequestInit) => {
      const operation = url.replace("ipc://localhost/", "");
      calls.push(`${operation} ${String(init.body)}`);
      const answer = operation === failing ? { ok: false, error: "refused" } : { ok: true, value: null };
      return new Response(JSON.stringify(answer));
    }),
  );
  return calls;
}

const deliver = (event: string, payload: unknown) => window.dispatchEvent(new CustomEvent(SHELL_EVENT, { detail: { event, payload } }));

/** How many listeners for the shell's event the page holds, as far as this test added and removed them. */
function shellListeners() {
  const added = vi.spyOn(window, "addEventListener");
  const removed = vi.spyOn(window, "removeEventListener");
  const count = (spy: typeof added) => spy.mock.calls.filter(([type]) => type === SHELL_EVENT).length;
  return () => count(added) - count(removed);
}

beforeEach(() => vi.restoreAllMocks());
afterEach(() => {
  vi.unstubAllGlobals();
  delete window.__shell;
});

describe("listen", () => {
  it("delivers to the handlers of an event, asks the shell once per event, and listens on the page only while it has handlers", async () => {
    const calls = stubShell();
    const listening = shellListeners();
    const seen: string[] = [];
    const stopA = await listen<number>("test:a", ({ payload }) => seen.push(`a1 ${payload}`));
    const stopA2 = await listen<number>("test:a", ({ payload }) => seen.push(`a2 ${payload}`));
    const stopB = await listen<number>("test:b", ({ payload }) => seen.push(`b ${payload}`));
    expect(listening()).toBe(1);
    deliver("test:a", 1);
    deliver("test:b", 2);
    deliver("test:c", 3);
    expect(seen).toEqual(["a1 1", "a2 1", "b 2"]);

    stopA();
    stopA();
    deliver("test:a", 4);
    expect(seen.at(-1)).toBe("a2 4");
    stopA2();
    stopB();
    expect(listening()).toBe(0);
    deliver("test:b", 5);
    expect(seen).toHaveLength(4);
    await vi.waitFor(() => expect(calls.filter((call) => call.startsWith("event.unlisten"))).toHaveLength(2));
    expect(calls.filter((call) => call.startsWith("event.listen"))).toEqual(['event.listen {"event":"test:a"}', 'event.listen {"event":"test:b"}']);
  });

  it("leaves nothing behind when the shell refuses", async () => {
    stubShell("event.listen");
    const listening = shellListeners();
    await expect(listen("test:a", () => {})).rejects.toThrow("refused");
    expect(listening()).toBe(0);
  });
});
