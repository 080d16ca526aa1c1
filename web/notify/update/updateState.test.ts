// The update store's transitions in the desktop host, against the real
// bridge with the shell's answers given at its edge (fetch).
import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

// The page counts as running in the desktop host from its first module on.
vi.hoisted(() => {
  (window as { __shell?: { label: string } }).__shell = { label: "main" };
});

import { checkForUpdate, closeUpdateDialog, installUpdate, requestInstall, setUpdateState, useUpdateState } from "./updateState";

type Answer = { ok: true; value: unknown } | { ok: false; error: string };
const ok = (value: unknown): Answer => ({ ok: true, value });
const failed: Answer = { ok: false, error: "cannot read the update feed" };

/** The shell: each operation answers what its queue holds next; every call is recorded. */
function fakeShell(answers: Record<string, Array<Answer | Promise<Answer>>>) {
  const calls: Array<{ operation: string; args: unknown }> = [];
  vi.stubGlobal("fetch", async (url: string, init: RequestInit) => {
    const operation = url.replace("ipc://localhost/", "");
    calls.push({ operation, args: JSON.parse(String(init.body)) });
    const answer = answers[operation]?.shift();
    if (!answer) throw new TypeError("no answer");
    return new Response(JSON.stringify(await answer));
  });
  return calls;
}

function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((r) => (resolve = r));
  return { promise, resolve };
}

const offer = (notes: string | null) => ok({ version: "0.2.0", notes, date: null });

let state: () => ReturnType<typeof useUpdateState>;

beforeEach(async () => {
  // Back to the start: no pending update, idle, dialog closed.
  fakeShell({ "updater.check": [ok(null)] });
  await checkForUpdate();
  act(() => setUpdateState({ status: "idle", reviewing: false }));
  const { result } = renderHook(() => useUpdateState());
  state = () => result.current;
});
afterEach(() => vi.unstubAllGlobals());

describe("update store", () => {
  it.each<[string, Answer, object]>([
    ["an update with notes trimmed", offer("  - Faster\n "), { status: "available", version: "0.2.0", notes: "- Faster" }],
    ["an update with blank notes", offer(" \n "), { status: "available", version: "0.2.0", notes: null }],
    ["an update without notes", offer(null), { status: "available", version: "0.2.0", notes: null }],
    ["nothing", ok(null), { status: "current", version: null, notes: null }],
    ["a failure", failed, { status: "error", version: null, notes: null }],
  ])("a check answered by %s ends so", async (_, answer, expected) => {
    fakeShell({ "updater.check": [answer] });
    await act(() => checkForUpdate());
    expect(state()).toMatchObject(expected);
  });

  it("starts no second check while one runs or while installing", async () => {
    const answer = deferred<Answer>();
    const calls = fakeShell({ "updater.check": [answer.promise, offer(null)] });
    let running!: Promise<void>;
    act(() => {
      running = checkForUpdate();
    });
    expect(state()).toMatchObject({ status: "checking", version: null });
    await act(() => checkForUpdate());
    answer.resolve(offer(null));
    await act(() => running);
    expect(state().status).toBe("available");
    expect(calls.map((call) => call.operation)).toEqual(["updater.check"]);

    const install = deferred<Answer>();
    const later = fakeShell({ "updater.download_and_install": [install.promise], "process.restart": [ok(null)], "updater.check": [ok(null)] });
    let installing!: Promise<void>;
    act(() => {
      installing = installUpdate();
    });
    expect(state().status).toBe("installing");
    await act(() => checkForUpdate());
    await act(() => installUpdate());
    install.resolve(ok(null));
    await act(() => installing);
    expect(later.map((call) => call.operation)).toEqual(["updater.download_and_install", "process.restart"]);
  });

  it("installs the offered version and restarts; without notes at once on request", async () => {
    fakeShell({ "updater.check": [offer(null)] });
    await act(() => checkForUpdate());
    const calls = fakeShell({ "updater.download_and_install": [ok(null)], "process.restart": [ok(null)] });
    await act(() => requestInstall());
    expect(calls).toEqual([
      { operation: "updater.download_and_install", args: { version: "0.2.0" } },
      { operation: "process.restart", args: {} },
    ]);
    expect(state()).toMatchObject({ status: "installing", version: "0.2.0", reviewing: false });
  });

  it("opens the dialog on request when there are notes, and installs only from the dialog's button", async () => {
    fakeShell({ "updater.check": [offer("Faster")] });
    await act(() => checkForUpdate());
    const calls = fakeShell({ "updater.download_and_install": [failed] });
    await act(() => requestInstall());
    expect(state()).toMatchObject({ status: "available", reviewing: true });
    expect(calls).toEqual([]);
    act(() => closeUpdateDialog());
    expect(state()).toMatchObject({ status: "available", reviewing: false });
    await act(() => requestInstall());
    await act(() => installUpdate());
    expect(calls.map((call) => call.operation)).toEqual(["updater.download_and_install"]);
  });

  it.each<[string, Record<string, Answer[]>]>([
    ["the install", { "updater.download_and_install": [{ ok: false, error: "the signature does not verify" }] }],
    ["the restart", { "updater.download_and_install": [ok(null)], "process.restart": [{ ok: false, error: "cannot start" }] }],
  ])("a failure of %s ends in failed and forgets the update until a new check", async (_, answers) => {
    fakeShell({ "updater.check": [offer(null)] });
    await act(() => checkForUpdate());
    fakeShell(answers);
    await act(() => installUpdate());
    expect(state()).toMatchObject({ status: "failed", version: "0.2.0" });

    const calls = fakeShell({});
    act(() => setUpdateState({ status: "available" }));
    await act(() => installUpdate());
    expect(calls).toEqual([]);

    fakeShell({ "updater.check": [offer(null)] });
    await act(() => checkForUpdate());
    expect(state().status).toBe("available");
  });

  it("keeps the pending update through a failed check, and the dialog flag through any check", async () => {
    fakeShell({ "updater.check": [offer("Faster"), failed] });
    await act(() => checkForUpdate());
    await act(() => requestInstall());
    await act(() => checkForUpdate());
    expect(state()).toMatchObject({ status: "error", reviewing: true });
    const calls = fakeShell({ "updater.download_and_install": [ok(null)], "process.restart": [ok(null)] });
    act(() => setUpdateState({ status: "available", version: "0.2.0" }));
    await act(() => installUpdate());
    expect(calls[0]).toEqual({ operation: "updater.download_and_install", args: { version: "0.2.0" } });
  });
});
