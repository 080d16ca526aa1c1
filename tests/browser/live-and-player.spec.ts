// The live TV and a catalogue video in one page: starting the TV pauses the video.
import { startHlsServer } from "../fixtures/hls-server.mjs";
import { expect, test } from "./catalogueHarness";
import { TV_ROUTE } from "./liveTv";
import { fixtureVideo, openWatch } from "./watchHarness";

test("starting the TV pauses the catalogue video playing in the mini player", async ({ page, catalogueApi }) => {
  const stream = await startHlsServer();
  try {
    const id = await fixtureVideo(catalogueApi, 0);
    const watch = await openWatch(page, catalogueApi, `/watch/${id}`, {}, stream.url);
    await watch.play();
    await page.evaluate((route) => (location.hash = `#${route}`), TV_ROUTE);
    await expect(page.getByRole("region", { name: "Mini player" })).toBeVisible();
    await watch.waitForStandIn((snapshot) => snapshot.state === 2, "the catalogue video paused");
    expect((await watch.commands()).map((command) => command.cmd)).toContain("pause");
  } finally {
    await stream.close();
  }
});
