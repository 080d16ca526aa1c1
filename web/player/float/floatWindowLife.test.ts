// The controller against a stand-in for the desktop shell at the bridge's
// edge (the ipc fetch and the shell's event dispatch); the real shell runs in
// tests/desktop/float-handoff.test.mjs. The order of the notices is what is
// under test here, and only a stand-in can hold a notice back.
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type * as Controller from "./floatController";

const video = (id: string) => ({ id, youtubeId: "abcdefghijk", title: `Title ${id}`, channelTitle: "Channel" });

describe("the floating window's life, seen from the main window", () => {
  let controller: typeof Controller;
  let calls: Array<{ operation: string; args: Record<string, unknown> }>;
  /** Runs, once, just before the shell answers the next call of that operation. */
  let beforeAnswer: Map<string, () => void>;

  const notifyDestroyed = (label: string) =>
    window.dispatchEvent(new CustomEvent("__shell_event", { detail: { event: "shell:window-destroyed", payload: { label } } }));

  beforeEach(async () => {
    calls = [];
    beforeAnswer = new Map();
    const answers: Record<string, unknown> = { "window.list": ["main", "float"], "window.current_monitor": null };
    vi.stubGlobal("fetch", async (url: string, init: RequestInit) => {
      const operation = url.replace("ipc://localhost/", "");
      calls.push({ operation, args: JSON.parse(String(init.body)) as Record<string, unknown> });
      const hook = beforeAnswer.get(operation);
      beforeAnswer.delete(operation);
      hook?.();
      return new Response(JSON.stringify({ ok: true, value: answers[operation] ?? null }));
    });
    window.__shell = { label: "main" };
    vi.resetModules();
    controller = await import("./floatController");
  });
  afterEach(() => {
    delete window.__shell;
    vi.unstubAllGlobals();
  });

  it("opens the window with the video and clears the id when that window is destroyed", async () => {
    await controller.openFloatWindow(video("a"), 83.9, true, false);
    const open = calls.find((call) => call.operation === "open_float_window")!;
    expect(open.args).toMatchObject({ label: "float", x: null, y: null, focus: false, width: 356, height: 236 });
    expect(open.args.url).toMatch(/&start=83&play=1$/);
    expect(controller.getFloatVideoId()).toBe("a");
    notifyDestroyed("main");
    expect(controller.getFloatVideoId()).toBe("a");
    notifyDestroyed("float");
    expect(controller.getFloatVideoId()).toBeNull();
  });

  it("leaves a newer video's id alone when the older window's notice comes late", async () => {
    await controller.openFloatWindow(video("a"), 0, true);
    // The replaced window's notice reaches the page only after the new window's answer.
    beforeAnswer.set("window.list", () => notifyDestroyed("float"));
    await controller.openFloatWindow(video("b"), 0, true);
    expect(controller.getFloatVideoId()).toBe("b");
    notifyDestroyed("float");
    expect(controller.getFloatVideoId()).toBeNull();
  });

  it("sets no id when the host refuses the window", async () => {
    vi.stubGlobal("fetch", async () => new Response(JSON.stringify({ ok: false, error: "no window" })));
    await expect(controller.openFloatWindow(video("a"), 0, true)).rejects.toThrow("no window");
    expect(controller.getFloatVideoId()).toBeNull();
  });

  it("closes only while a video floats", async () => {
    await controller.closeFloatWindow();
    expect(calls.map((call) => call.operation)).toEqual([]);
    controller.setFloatVideoId("a");
    await controller.closeFloatWindow();
    expect(controller.getFloatVideoId()).toBeNull();
    expect(calls.at(-1)).toEqual({ operation: "window.destroy", args: { label: "float" } });
  });

  it("never asks for a window that was closed while its place was being worked out", async () => {
    beforeAnswer.set("window.current_monitor", () => void controller.closeFloatWindow());
    await controller.openFloatWindow(video("a"), 0, true);
    expect(calls.map((call) => call.operation)).toEqual(["window.current_monitor"]);
    expect(controller.getFloatVideoId()).toBeNull();
  });

  it("destroys a window that was closed while the host built it, and sets no id", async () => {
    beforeAnswer.set("open_float_window", () => void controller.closeFloatWindow());
    await controller.openFloatWindow(video("a"), 0, true);
    expect(calls.map((call) => call.operation)).toEqual(["window.current_monitor", "open_float_window", "window.list", "window.destroy"]);
    expect(calls.at(-1)!.args).toEqual({ label: "float" });
    expect(controller.getFloatVideoId()).toBeNull();
  });

  it("leaves a newer window on its way alone when an older one was closed", async () => {
    let newer: Promise<void> | undefined;
    beforeAnswer.set("open_float_window", () => {
      void controller.closeFloatWindow();
      newer = controller.openFloatWindow(video("b"), 0, true);
    });
    await controller.openFloatWindow(video("a"), 0, true);
    await newer;
    expect(calls.map((call) => call.operation)).not.toContain("window.destroy");
    expect(controller.getFloatVideoId()).toBe("b");
  });

  it("recalls by an event to the floating window only", async () => {
    await controller.recallFloat();
    expect(calls).toEqual([{ operation: "event.emit_to", args: { target: "float", event: "float:recall", payload: null } }]);
  });
});
