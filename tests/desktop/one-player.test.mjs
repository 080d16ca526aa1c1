// Never two videos at once, in the real program with both windows: going
// from one watch page to another (Next, a related card, up-next), opening a
// card while the mini player or the floating window plays, and a second
// launch while the floating window plays; each with auto-float on and off.
// Every test starts its own program in a fresh home.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { after, before, describe, it } from "node:test";
import { setStandInVideo } from "../fixtures/player-page-server.mjs";
import { FIXTURE_BINARY, findWindow, goTo, waitFor, windowFacts } from "./harness.mjs";
import { SLOW, startProgram, startWatchingServers } from "./watching.mjs";

// Fixture videos of the first channel: 13 comes before 7 in its playlist,
// and 19 is among 7's related videos.
const LISTED = { id: "vid-013", youtubeId: "fixture0012" };
const NEXT = { id: "vid-007", youtubeId: "fixture0006" };
const RELATED = { id: "vid-019", youtubeId: "fixture0018" };

let servers;
before(async () => (servers = await startWatchingServers()));
after(() => servers?.close());

/**
 * Settled: the main window's one frame holds `youtubeId`, nothing else plays
 * and no floating window exists; play starts it, and it alone plays.
 */
async function assertOnlyInMain(program, youtubeId) {
  await waitFor(async () => {
    const frames = await program.frames();
    return frames.length === 1 && frames[0].includes(`v=${youtubeId}`);
  }, { what: `${youtubeId} alone in the main window's frames`, ...SLOW });
  await program.waitForStandIn((snapshot) => snapshot.ready && snapshot.videoId === youtubeId, `${youtubeId} ready`);
  assert.equal(await program.floatWindow(), null, "no floating window");
  assert.equal(await program.inFloat(() => true), null, "no floating page");
  if ((await program.standIn()).state !== 1) await program.browser.keys(["k"]);
  await program.waitForStandIn((snapshot) => snapshot.state === 1, `${youtubeId} playing`);
  assert.equal(await program.floatWindow(), null, "still no floating window");
  assert.deepEqual((await program.frames()).length, 1);
}

for (const autoFloat of [true, false]) {
  describe(`one player at a time, auto-float ${autoFloat ? "on" : "off"}`, () => {
    it("Next on a playlist's watch page while playing: the next video takes the player, nothing floats", async (t) => {
      const program = await startProgram(t, { api: servers.api, route: `/watch/${LISTED.id}?list=pl-1`, autoFloat });
      await program.playInMain(LISTED.youtubeId);
      await program.clickButton("Next");
      await assertOnlyInMain(program, NEXT.youtubeId);
      assert.equal(await program.floatOpens(), 0);
      assert.equal(await program.browser.execute(() => location.hash), `#/watch/${NEXT.id}?list=pl-1`);
    });

    it("a related card while playing: the related video takes the player, nothing floats", async (t) => {
      const program = await startProgram(t, { api: servers.api, route: `/watch/${NEXT.id}`, autoFloat });
      await program.playInMain(NEXT.youtubeId);
      await program.browser.$(`aside a[href="#/watch/${RELATED.id}"]`).click();
      await assertOnlyInMain(program, RELATED.youtubeId);
      assert.equal(await program.floatOpens(), 0);
    });

    it("up-next's advance at the end of a video: the next video plays alone", async (t) => {
      await setStandInVideo(servers.player.youtubeOrigin, LISTED.youtubeId, { duration: 3 });
      t.after(() => setStandInVideo(servers.player.youtubeOrigin, LISTED.youtubeId, {}));
      const program = await startProgram(t, { api: servers.api, route: `/watch/${LISTED.id}?list=pl-1`, autoFloat, autoplay: true });
      await program.playInMain(LISTED.youtubeId);
      await assertOnlyInMain(program, NEXT.youtubeId);
      assert.equal(await program.floatOpens(), 0);
    });

    it("a card opened while the video plays on outside the page: that video goes, the card's video takes the player", async (t) => {
      const program = await startProgram(t, { api: servers.api, route: `/watch/${NEXT.id}`, autoFloat });
      await program.playInMain(NEXT.youtubeId);
      await goTo(program.browser, "/");
      if (autoFloat) {
        await waitFor(program.floatWindow, { what: "the floating window", ...SLOW });
        const playing = await program.inFloat(() => program.waitForStandIn((snapshot) => snapshot.state === 1, "playing in the floating window"));
        assert.ok(playing);
      } else {
        await waitFor(async () => (await program.mode()) === "mini", { what: "the mini player", ...SLOW });
        assert.equal((await program.standIn()).state, 1);
      }
      const card = await program.openVisibleCard(NEXT.id);
      await assertOnlyInMain(program, card.youtubeId);
      assert.equal(await program.floatOpens(), autoFloat ? 1 : 0);
    });

    it("a second launch while the floating window plays: it plays on alone and the main window comes back", async (t) => {
      const program = await startProgram(t, { api: servers.api, route: `/watch/${NEXT.id}`, autoFloat });
      await program.playInMain(NEXT.youtubeId);
      await program.clickButton("Play in a separate window");
      await waitFor(program.floatWindow, { what: "the floating window", ...SLOW });
      await program.inFloat(() => program.waitForStandIn((snapshot) => snapshot.state === 1, "playing in the floating window"));
      const second = spawn(FIXTURE_BINARY, [], { env: program.env, stdio: "ignore" });
      assert.equal(await new Promise((resolve) => second.once("exit", resolve)), 0, "the second launch hands over and ends");
      const mainId = await findWindow("main");
      await waitFor(async () => (await windowFacts(mainId)).viewable, { what: "the main window shown" });
      assert.deepEqual(await program.frames(), [], "no player in the main window");
      assert.ok(await program.floatWindow(), "the floating window stays");
      const { time } = await program.inFloat(() => program.standIn());
      await program.inFloat(() => program.waitForStandIn((snapshot) => snapshot.state === 1 && snapshot.time > time, "still playing"));
      assert.equal(await program.floatOpens(), 1);
    });
  });
}
