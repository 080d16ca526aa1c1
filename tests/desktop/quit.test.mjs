// Quitting the real program: the quit shortcut (the application menu's Quit
// here) and a termination request both end it with status 0.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { describe, it } from "node:test";
import { FIXTURE_BINARY, awaitEnd, familyOf, findWindow, makeHome, sh, waitFor, windowFacts } from "./harness.mjs";

describe("quitting", () => {
  const ways = [
    ["the quit shortcut", async () => sh("xdotool", ["key", "ctrl+q"])],
    ["a termination request", async (_windowId, program) => program.kill("SIGTERM")],
  ];
  for (const [how, quit] of ways) {
    it(`ends the program with status 0 on ${how}`, async () => {
      const home = makeHome();
      const program = spawn(FIXTURE_BINARY, [], { env: { ...process.env, ...home.env }, stdio: "ignore" });
      const exited = new Promise((resolve) => program.once("exit", (code, signal) => resolve({ code, signal })));
      let family = [program.pid];
      try {
        const windowId = await waitFor(async () => {
          const id = await findWindow("main");
          return id && (await windowFacts(id)).viewable && id;
        }, { what: "window main" });
        await sh("xdotool", ["windowactivate", "--sync", windowId]).catch(() => undefined);
        family = familyOf(program.pid);
        await quit(windowId, program);
        const result = await Promise.race([exited, new Promise((r) => setTimeout(() => r("still running"), 10_000))]);
        assert.deepEqual(result, { code: 0, signal: null });
      } finally {
        if (program.exitCode === null && program.signalCode === null) program.kill("SIGKILL");
        await exited;
        await awaitEnd(family);
        home.remove();
      }
    });
  }
});
