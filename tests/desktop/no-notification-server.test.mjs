// The notification service of the real program on a session bus that has no
// notification server and nothing it could start.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { invoke, launch, makeHome, startBareBus } from "./harness.mjs";

describe("notifications without a notification server", () => {
  let home;
  let app;
  let bus;

  before(async () => {
    // The program must still start on a bus that can start nothing.
    bus = await startBareBus();
    home = makeHome();
    app = await launch({ home, env: { DBUS_SESSION_BUS_ADDRESS: bus.address } });
  });
  after(async () => {
    await app?.close();
    await bus?.stop();
    home?.remove();
  });

  it("are not permitted, and sending one fails with a reason", async () => {
    assert.deepEqual(await invoke(app.browser, "notification.is_permission_granted"), { ok: true, value: false });
    assert.deepEqual(await invoke(app.browser, "notification.request_permission"), { ok: true, value: "denied" });
    const sent = await invoke(app.browser, "notification.notify", { title: "t", body: "b" });
    assert.equal(sent.ok, false);
    assert.match(sent.error, /not shown/);
  });
});
