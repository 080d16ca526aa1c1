// The event bus of the real program from the page's side: what delivering
// events costs the program over time, and which names a page may send.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, describe, it } from "node:test";
import { inPage, invoke, launch, makeHome, receivedEvents, recordEvents, waitFor } from "./harness.mjs";

// Resident memory of a process, in bytes.
function residentBytes(pid) {
  const line = readFileSync(`/proc/${pid}/status`, "utf8").match(/^VmRSS:\s+(\d+) kB$/m);
  return Number(line[1]) * 1024;
}

describe("events", () => {
  let home;
  let app;

  before(async () => {
    home = makeHome();
    app = await launch({ home });
  });
  after(async () => {
    await app?.close();
    home?.remove();
  });

  // Emits `count` events of `bytes` each to the page's own listener, twenty
  // at a time, and answers once every one of them has arrived.
  const deliver = (count, bytes) =>
    inPage(app.browser, async (total, size) => {
      const name = "test:load";
      let arrived = 0;
      const all = new Promise((resolve) =>
        window.addEventListener("__shell_event", function on(event) {
          if (event.detail.event !== name) return;
          if (++arrived < total) return;
          window.removeEventListener("__shell_event", on);
          resolve();
        }));
      const call = (operation, args) =>
        fetch("ipc://localhost/" + operation, { method: "POST", body: JSON.stringify(args) }).then((r) => r.json());
      await call("event.listen", { event: name });
      const payload = "x".repeat(size);
      for (let sent = 0; sent < total; sent += 20) {
        const answers = await Promise.all(Array.from({ length: 20 }, () => call("event.emit", { event: name, payload })));
        if (answers.some((answer) => !answer.ok)) throw new Error(JSON.stringify(answers.find((a) => !a.ok)));
      }
      await all;
      await call("event.unlisten", { event: name });
      return arrived;
    }, count, bytes);

  it("cost the program no memory that stays once they are delivered", async () => {
    const [pid] = app.programPids;
    const payload = 16 * 1024;
    // A first round brings the program's own buffers and caches to size.
    assert.deepEqual(await deliver(1000, payload), { value: 1000 });
    const before = residentBytes(pid);
    // In rounds: one page script has a limited time (30 s), and a loaded
    // machine can take that for all of them.
    for (let round = 0; round < 10; round++) assert.deepEqual(await deliver(1000, payload), { value: 1000 });
    const grown = residentBytes(pid) - before;
    // Kept payloads would be 160 MiB here; a quarter of that is far above
    // what the allocator's own slack ever comes to.
    assert.ok(grown < (10_000 * payload) / 4, `the program grew by ${(grown / 2 ** 20).toFixed(1)} MiB`);
  });

  it("keep the shell's own names and the application's native ones for the native side", async () => {
    await recordEvents(app.browser, ["shell:window-destroyed", "main-window-hide", "test:mine"]);
    for (const event of ["shell:window-destroyed", "shell:window-focus", "main-window-hide"]) {
      const reserved = { ok: false, error: `event "${event}" is sent only by the program` };
      assert.deepEqual(await invoke(app.browser, "event.emit", { event, payload: { label: "float" } }), reserved);
      assert.deepEqual(await invoke(app.browser, "event.emit_to", { target: "main", event, payload: null }), reserved);
    }
    assert.deepEqual(await invoke(app.browser, "event.emit", { event: "test:mine", payload: 1 }), { ok: true, value: null });
    // Events arrive in order: once the page's own has come, none of the others did.
    const received = await waitFor(async () => {
      const seen = await receivedEvents(app.browser);
      return seen.length > 0 && seen;
    }, { what: "the page's own event" });
    assert.deepEqual(received, [{ event: "test:mine", payload: 1 }]);
  });
});
