import { afterEach, describe, expect, it, vi } from "vitest";

async function load(desktop: boolean) {
  vi.resetModules();
  if (desktop) window.__shell = { label: "main" };
  else delete window.__shell;
  return import("./notifications");
}

/** A shell whose notification service answers from the table. */
function stubShell(answers: Record<string, unknown>) {
  const calls: Array<{ operation: string; body: unknown }> = [];
  vi.stubGlobal(
    "fetch",
    vi.fn(async (url: string, init: RequestInit) => {
      const operation = url.replace("ipc://localhost/", "");
      calls.push({ operation, body: JSON.parse(String(init.body)) });
      const answer = answers[operation];
      if (answer instanceof Error) return new Response(JSON.stringify({ ok: false, error: answer.message }));
      return new Response(JSON.stringify({ ok: true, value: answer ?? null }));
    }),
  );
  return calls;
}

/** A browser's web notification interface with the given permission. */
function stubWebNotifications(permission: NotificationPermission, requestAnswer: NotificationPermission = permission) {
  const created: Array<{ title: string; options?: NotificationOptions }> = [];
  const requestPermission = vi.fn(async () => requestAnswer);
  class FakeNotification {
    static permission = permission;
    static requestPermission = requestPermission;
    constructor(title: string, options?: NotificationOptions) {
      created.push({ title, options });
    }
  }
  vi.stubGlobal("Notification", FakeNotification);
  return { created, requestPermission };
}

afterEach(() => {
  delete window.__shell;
  vi.unstubAllGlobals();
});

describe("ensureNotifyPermission in the desktop host", () => {
  it.each([
    ["already granted", { "notification.is_permission_granted": true }, true, ["notification.is_permission_granted"]],
    [
      "granted on request",
      { "notification.is_permission_granted": false, "notification.request_permission": "granted" },
      true,
      ["notification.is_permission_granted", "notification.request_permission"],
    ],
    [
      "refused on request",
      { "notification.is_permission_granted": false, "notification.request_permission": "denied" },
      false,
      ["notification.is_permission_granted", "notification.request_permission"],
    ],
    ["a failing service", { "notification.is_permission_granted": new Error("no server") }, false, ["notification.is_permission_granted"]],
  ])("%s", async (_name, answers, granted, operations) => {
    const calls = stubShell(answers);
    const { ensureNotifyPermission } = await load(true);
    await expect(ensureNotifyPermission()).resolves.toBe(granted);
    expect(calls.map((call) => call.operation)).toEqual(operations);
  });

  it("resolves false when the shell cannot be reached", async () => {
    vi.stubGlobal("fetch", async () => {
      throw new TypeError("load failed");
    });
    const { ensureNotifyPermission } = await load(true);
    await expect(ensureNotifyPermission()).resolves.toBe(false);
  });
});

describe("ensureNotifyPermission in a browser", () => {
  it("resolves false without web notifications", async () => {
    vi.stubGlobal("Notification", undefined);
    const { ensureNotifyPermission } = await load(false);
    await expect(ensureNotifyPermission()).resolves.toBe(false);
  });

  it.each([
    ["granted", "granted", true, 0],
    ["default", "granted", true, 1],
    ["default", "denied", false, 1],
    ["denied", "denied", false, 1],
  ] as const)("permission %s, request answers %s", async (permission, answer, granted, requests) => {
    const web = stubWebNotifications(permission, answer);
    const { ensureNotifyPermission } = await load(false);
    await expect(ensureNotifyPermission()).resolves.toBe(granted);
    expect(web.requestPermission).toHaveBeenCalledTimes(requests);
  });

  it("resolves false when the request throws", async () => {
    const web = stubWebNotifications("default");
    web.requestPermission.mockRejectedValue(new Error("blocked"));
    const { ensureNotifyPermission } = await load(false);
    await expect(ensureNotifyPermission()).resolves.toBe(false);
  });
});

describe("showNotification", () => {
  it("sends title and body to the shell without asking for permission", async () => {
    const calls = stubShell({});
    const { showNotification } = await load(true);
    await showNotification("New video: Канал", "Проповідь");
    await vi.waitFor(() => expect(calls).toHaveLength(1));
    expect(calls[0]).toEqual({ operation: "notification.notify", body: { title: "New video: Канал", body: "Проповідь" } });
  });

  it("swallows a failing send", async () => {
    stubShell({ "notification.notify": new Error("no server") });
    const { showNotification } = await load(true);
    await expect(showNotification("t", "b")).resolves.toBeUndefined();
  });

  it("sends a burst one at a time, in order, and a failed send does not hold back the next", async () => {
    const answers: Array<(text: string) => void> = [];
    const titles: string[] = [];
    vi.stubGlobal(
      "fetch",
      vi.fn((_url: string, init: RequestInit) => {
        titles.push((JSON.parse(String(init.body)) as { title: string }).title);
        return new Promise<Response>((resolve) => answers.push((text) => resolve(new Response(text))));
      }),
    );
    const { showNotification } = await load(true);
    for (const title of ["one", "two", "three"]) await showNotification(title, "b");
    await vi.waitFor(() => expect(titles).toEqual(["one"]));
    answers[0]!(JSON.stringify({ ok: false, error: "Timeout was reached" }));
    await vi.waitFor(() => expect(titles).toEqual(["one", "two"]));
    answers[1]!(JSON.stringify({ ok: true, value: null }));
    await vi.waitFor(() => expect(titles).toEqual(["one", "two", "three"]));
  });

  it("creates a web notification when the browser allows it", async () => {
    const web = stubWebNotifications("granted");
    const { showNotification } = await load(false);
    await showNotification("Title", "Body");
    expect(web.created).toEqual([{ title: "Title", options: { body: "Body" } }]);
  });

  it.each(["default", "denied"] as const)("shows nothing and asks nothing when the permission is %s", async (permission) => {
    const web = stubWebNotifications(permission);
    const { showNotification } = await load(false);
    await showNotification("Title", "Body");
    expect(web.created).toEqual([]);
    expect(web.requestPermission).not.toHaveBeenCalled();
  });

  it("does nothing without web notifications", async () => {
    vi.stubGlobal("Notification", undefined);
    const { showNotification } = await load(false);
    await expect(showNotification("Title", "Body")).resolves.toBeUndefined();
  });
});
