// Window `main` on a screen whose work area is smaller than the window.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, openSync, readFileSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, it } from "node:test";
import { FIXTURE_BINARY, awaitEnd, familyOf, makeHome, sh, waitFor } from "./harness.mjs";

describe("window main on a small screen", () => {
  let home;
  let program;
  const started = [];
  let display;

  before(async () => {
    const dir = mkdtempSync(path.join(os.tmpdir(), "orvello-screen-"));
    const displayFile = path.join(dir, "display");
    const out = openSync(displayFile, "w");
    started.push(spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1024x700x24", "-nolisten", "tcp"], {
      stdio: ["ignore", "ignore", "ignore", out],
    }));
    display = ":" + (await waitFor(() => readFileSync(displayFile, "utf8").trim(), { what: "Xvfb" }));
    rmSync(dir, { recursive: true, force: true });
    started.push(spawn("openbox", ["--sm-disable"], { env: { ...process.env, DISPLAY: display }, stdio: "ignore" }));
    await waitFor(() => sh("xprop", ["-root", "_NET_SUPPORTING_WM_CHECK"], { env: { ...process.env, DISPLAY: display } })
      .then((o) => o.includes("window id")), { what: "openbox" });
    // openbox names itself before it has finished starting up.
    await new Promise((r) => setTimeout(r, 1000));
    // Launched as a user would (no driver): only window facts are read.
    home = makeHome();
    program = spawn(FIXTURE_BINARY, [], { env: { ...process.env, ...home.env, DISPLAY: display }, stdio: "ignore" });
  });
  after(async () => {
    if (program && program.exitCode === null) {
      const family = familyOf(program.pid);
      program.kill();
      await awaitEnd(family);
    }
    for (const child of started.reverse()) {
      child.kill();
      await new Promise((resolve) => (child.exitCode !== null ? resolve() : child.once("exit", resolve)));
    }
    home?.remove();
  });

  it("is maximized to the work area", async () => {
    const env = { ...process.env, DISPLAY: display };
    const state = await waitFor(async () => {
      const ids = (await sh("xdotool", ["search", "--onlyvisible", "--name", "^Orvello$"], { env })).split("\n").filter(Boolean);
      for (const id of ids) {
        const props = await sh("xprop", ["-id", id, "_NET_WM_STATE"], { env });
        if (props.includes("_NET_WM_STATE_MAXIMIZED_VERT") && props.includes("_NET_WM_STATE_MAXIMIZED_HORZ")) return props;
      }
      return null;
    }, { what: "a maximized window main" }).catch(async (error) => {
      const ids = (await sh("xdotool", ["search", "--name", "."], { env }).catch(() => "")).split("\n").filter(Boolean);
      const facts = await Promise.all(ids.map((id) => sh("xprop", ["-id", id, "WM_NAME", "_NET_WM_STATE", "WM_WINDOW_ROLE", "WM_STATE", "_NET_FRAME_EXTENTS"], { env }).then(async (p) => p + (await sh("xwininfo", ["-id", id], { env })).match(/Width: \d+|Height: \d+|Map State: \w+/g).join(","))));
      throw new Error(`${error.message}; windows: ${facts.join(" | ")}`);
    });
    assert.match(state, /MAXIMIZED_HORZ/);
  });
});
