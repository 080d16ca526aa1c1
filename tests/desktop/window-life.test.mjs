// The shell's window life in real windows of this session, with GLib
// criticals fatal: native test programs that destroy window main, have a
// second launch build it anew, and crash its page's process until the shell
// shows its own error page; and that keep building windows and crashing
// pages while they count what the program's process holds.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { makeHome, runDisplayUnits } from "./harness.mjs";

describe("window life", () => {
  const cases = [
    ["survives a destroyed window, rebuilds main on a second launch, and stops reloading a page that keeps crashing", "WindowLife.*"],
    ["holds no more descriptors, threads, windows, child processes or main loop sources as windows come and go and pages crash", "LongSession.*"],
  ];
  for (const [what, filter] of cases) {
    it(what, async () => {
      const home = makeHome();
      try {
        const { code, signal, output } = await runDisplayUnits(filter, home);
        assert.deepEqual({ code, signal }, { code: 0, signal: null }, output);
        assert.match(output, /\[ {2}PASSED {2}\] 1 test/, output);
        assert.doesNotMatch(output, /CRITICAL/, output);
      } finally {
        home.remove();
      }
    });
  }
});
