// The notification service of the real program on a session bus that has no
// notification server and nothing it could start.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, it } from "node:test";
import { invoke, launch, makeHome, sh, waitFor } from "./harness.mjs";

describe("notifications without a notification server", () => {
  let home;
  let app;
  let bus;
  let busDir;

  before(async () => {
    // A session bus that has nothing to start: no notification server, no
    // portals, no accessibility bus. The program must still start.
    busDir = mkdtempSync(path.join(os.tmpdir(), "orvello-bus-"));
    const config = path.join(busDir, "bus.conf");
    writeFileSync(config, `<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=${busDir}/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
`);
    bus = spawn("dbus-daemon", ["--nofork", `--config-file=${config}`], { stdio: "ignore" });
    await waitFor(() => sh("test", ["-S", `${busDir}/bus`]).then(() => true), { what: "the bare bus" });
    home = makeHome();
    app = await launch({ home, env: { DBUS_SESSION_BUS_ADDRESS: `unix:path=${busDir}/bus` } });
  });
  after(async () => {
    await app?.close();
    if (bus) {
      bus.kill();
      await new Promise((resolve) => bus.once("exit", resolve));
    }
    home?.remove();
    if (busDir) rmSync(busDir, { recursive: true, force: true });
  });

  it("are not permitted, and sending one fails with a reason", async () => {
    assert.deepEqual(await invoke(app.browser, "notification.is_permission_granted"), { ok: true, value: false });
    assert.deepEqual(await invoke(app.browser, "notification.request_permission"), { ok: true, value: "denied" });
    const sent = await invoke(app.browser, "notification.notify", { title: "t", body: "b" });
    assert.equal(sent.ok, false);
    assert.match(sent.error, /not shown/);
  });
});
