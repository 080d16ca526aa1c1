// The notification service of the real program against a real notification
// server (dunst, on the test session's bus).
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { invoke, programForSuite, sh, waitFor } from "./harness.mjs";

describe("notifications", () => {
  const app = programForSuite();

  it("are permitted while a notification server is reachable", async () => {
    assert.deepEqual(await invoke(app.browser, "notification.is_permission_granted"), { ok: true, value: true });
    assert.deepEqual(await invoke(app.browser, "notification.request_permission"), { ok: true, value: "granted" });
  });

  it("arrive at the notification server with their title and body", async () => {
    const title = `New video ${Date.now()}`;
    const body = "Вечірнє служіння — 7 <b>plain</b> & text";
    assert.deepEqual(await invoke(app.browser, "notification.notify", { title, body }), { ok: true, value: null });
    const shown = await waitFor(async () => {
      await sh("dunstctl", ["close-all"]);
      const history = JSON.parse(await sh("dunstctl", ["history"]));
      return history.data.flat().find((n) => n.summary?.data === title);
    }, { what: "the notification in dunst's history" });
    assert.equal(shown.appname.data, "Orvello");
    // The server reads markup in bodies: the text reaches it escaped, so it
    // shows the "<b>" instead of obeying it.
    assert.equal(shown.body.data, "Вечірнє служіння — 7 &lt;b&gt;plain&lt;/b&gt; &amp; text");
    const bad = await invoke(app.browser, "notification.notify", { body: "no title" });
    assert.equal(bad.ok, false);
  });

  it("reach the notification server cut to what a notification shows, without reordering controls", async () => {
    const mark = `Huge ${Date.now()}`;
    // The largest texts the bridge takes, with controls that turn text around.
    const title = `${mark} \u202Egnp.exe ` + "т".repeat(100_000);
    const body = "\u2066" + "б".repeat(300_000);
    assert.deepEqual(await invoke(app.browser, "notification.notify", { title, body }), { ok: true, value: null });
    const shown = await waitFor(async () => {
      await sh("dunstctl", ["close-all"]);
      const history = JSON.parse(await sh("dunstctl", ["history"], { maxBuffer: 64 * 1024 * 1024 }));
      return history.data.flat().find((n) => n.summary?.data.startsWith(mark));
    }, { what: "the notification in dunst's history" });
    assert.equal([...shown.summary.data].length, 256);
    assert.ok(shown.summary.data.startsWith(`${mark} gnp.exe ттт`), shown.summary.data.slice(0, 40));
    assert.ok(shown.summary.data.endsWith("т…"));
    assert.equal([...shown.body.data].length, 2048);
    assert.ok(shown.body.data.startsWith("ббб") && shown.body.data.endsWith("б…"));
  });
});
