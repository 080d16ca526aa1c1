// Our player page in the real web view: framed by the program's own page
// (app://localhost) under its policy, with the YouTube API stand-in behind
// it, the whole road app → frame → player page → stand-in and back.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { startPlayerPageServer } from "../fixtures/player-page-server.mjs";
import { PLAYER_PORT, inPage, programForSuite, waitFor } from "./harness.mjs";

describe("the player page in the program's web view", () => {
  let player;

  before(async () => {
    player = await startPlayerPageServer({ port: PLAYER_PORT });
  });
  after(async () => {
    await player?.close();
  });
  const app = programForSuite();

  const reports = async () => (await inPage(app.browser, () => window.__playerReports)).value;
  const command = (cmd, fields = {}) =>
    inPage(app.browser, (message, origin) => window.__playerFrame.contentWindow.postMessage(message, origin),
      { target: "vm-player", cmd, ...fields }, player.origin);

  it("reports to app://localhost, plays and pauses on its commands", async () => {
    await inPage(app.browser, (origin) => {
      window.__playerReports = [];
      const frame = document.createElement("iframe");
      frame.src = `${origin}/?v=dQw4w9WgXcQ&start=5&fs=0`;
      frame.allow = "autoplay; encrypted-media; fullscreen";
      frame.style.cssText = "position:fixed;left:0;top:0;width:640px;height:360px;z-index:99;border:0";
      addEventListener("message", (event) => {
        if (event.source === frame.contentWindow) window.__playerReports.push({ origin: event.origin, ...event.data });
      });
      document.body.append(frame);
      window.__playerFrame = frame;
    }, player.origin);

    await waitFor(async () => (await reports()).some((r) => r.type === "ready"), { what: "ready" });
    await command("play");
    // The stand-in plays in real time here: wait for a report past the start.
    await waitFor(async () => (await reports()).some((r) => r.type === "progress" && r.data.time > 5), {
      what: "progress past the start",
    });
    await command("pause");
    await waitFor(async () => (await reports()).some((r) => r.type === "state" && r.data.state === 2), { what: "paused" });

    const received = await reports();
    for (const report of received) assert.deepEqual([report.origin, report.source], [player.origin, "vm-player"]);
    assert.deepEqual(
      received.filter((r) => r.type === "state").map((r) => r.data.state),
      [3, 1, 2],
    );
    const [playing] = received.filter((r) => r.type === "state" && r.data.state === 1);
    assert.equal(Math.floor(playing.data.time), 5, "started at the given second");
  });
});
