// The shell's window life in real windows of this session, with GLib
// criticals fatal: a native test program that destroys window main, has a
// second launch build it anew, and crashes its page's process until the
// shell shows its own error page.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { makeHome, runDisplayUnits } from "./harness.mjs";

describe("window life", () => {
  it("survives a destroyed window, rebuilds main on a second launch, and stops reloading a page that keeps crashing", async () => {
    const home = makeHome();
    try {
      const { code, signal, output } = await runDisplayUnits("WindowLife.*", home);
      assert.deepEqual({ code, signal }, { code: 0, signal: null }, output);
      assert.match(output, /\[ {2}PASSED {2}\] 1 test/, output);
      assert.doesNotMatch(output, /CRITICAL/, output);
    } finally {
      home.remove();
    }
  });
});
