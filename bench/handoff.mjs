// What a hand-off between the main window and the floating window costs, in
// the real program with our player page and the YouTube stand-in: for each
// round trip, the time from the click on "Play in a separate window" until
// the floating window plays, and from the click on "Back to the app" until
// the main window plays again; and the memory (PSS of the program and all
// its processes, after 10 s idle) after the first round trip and after ten
// more. Measurements only: prints figures.
import { waitFor } from "../tests/desktop/harness.mjs";
import { SLOW, startProgram, startWatchingServers } from "../tests/desktop/watching.mjs";
import { IDLE_MS, idle, median, memoryOf, mib } from "./measure.mjs";

const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 10);
const VIDEO = { id: "vid-006", youtubeId: "fixture0005" };


/**
 * In the current page: the time of each click on the named button, kept in
 * local storage, which both windows share (the floating one is gone as soon
 * as its button is clicked).
 */
const recordClicks = (browser, name) =>
  browser.execute((label) => {
    window.addEventListener(
      "click",
      (event) => {
        const button = event.target.closest("button");
        if (button && (button.textContent.trim() === label || button.title === label)) localStorage.setItem("bench.clickedAt", String(Date.now()));
      },
      { capture: true },
    );
  }, name);
const clickedAt = (browser) => browser.execute(() => Number(localStorage.getItem("bench.clickedAt")));

const servers = await startWatchingServers();
const program = await startProgram(null, { api: servers.api, route: `/watch/${VIDEO.id}` });
const { browser } = program;
const memory = () => memoryOf(program.programPids);
try {
  // In the main page: when the floating window last said it plays, and when the main player last did.
  await browser.execute(() => {
    window.__floatPlaysAt = null;
    window.__mainPlaysAt = null;
    window.addEventListener("__shell_event", (event) => {
      const { event: name, payload } = event.detail;
      if (name === "float:progress" && payload?.playing && window.__floatPlaysAt === null) window.__floatPlaysAt = Date.now();
    });
    window.addEventListener("message", (event) => {
      const { source, type, data } = event.data ?? {};
      if (source === "vm-player" && type === "state" && data?.state === 1 && window.__mainPlaysAt === null) window.__mainPlaysAt = Date.now();
    });
  });
  await recordClicks(browser, "Play in a separate window");
  await program.playInMain(VIDEO.youtubeId);

  const detach = [];
  const back = [];
  let afterOne = 0;
  for (let round = 0; round <= ROUNDS; round++) {
    await browser.execute(() => {
      window.__floatPlaysAt = null;
      window.__mainPlaysAt = null;
    });
    await program.clickButton("Play in a separate window");
    const floatPlays = await waitFor(() => browser.execute(() => window.__floatPlaysAt), { what: "the floating window playing", ...SLOW });
    detach.push(floatPlays - (await clickedAt(browser)));

    await program.inFloat(async () => {
      await recordClicks(browser, "Back to the app");
      await program.clickButton("Back to the app");
    });
    const mainPlays = await waitFor(() => browser.execute(() => window.__mainPlaysAt), { what: "the main window playing", ...SLOW });
    back.push(mainPlays - (await clickedAt(browser)));
    await waitFor(async () => (await program.inFloat(() => true)) === null, { what: "the floating window gone", ...SLOW });
    if (round === 0) {
      await idle();
      afterOne = memory();
    }
  }
  await idle();
  const afterAll = memory();

  console.log(`hand-off to the floating window, click to playing there (median of ${detach.length}): ${median(detach)} ms; runs ${detach.join(" ")}`);
  console.log(`hand-off back, click to playing in the main window (median of ${back.length}): ${median(back)} ms; runs ${back.join(" ")}`);
  console.log(
    `memory after ${IDLE_MS / 1000} s idle, playing in the main window (PSS of all processes): after one round trip ${mib(afterOne)}, ` +
      `after ${ROUNDS} more ${mib(afterAll)}, ratio ${(afterAll / afterOne).toFixed(3)}`,
  );
} finally {
  await program.stop();
  await servers.close();
}
