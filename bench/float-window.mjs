// The floating window, opened from the main window's page by the command as
// the float controller asks for it: command to the floating page's first
// paint, and the memory (PSS of the program and all its processes) before
// and after, each time after 10 s idle. Measurements only: prints figures.
import { execFile } from "node:child_process";
import path from "node:path";
import { promisify } from "node:util";
import { ROOT, findWindow, inPage, launch, makeHome, waitFor } from "../tests/desktop/harness.mjs";
import { IDLE_MS, idle, median, memoryOf, mib } from "./measure.mjs";

const PROBE = path.join(ROOT, "build/bench/paint-probe");
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 5);
// The boot page's light background (--bg #f6f5f2).
const BACKGROUND = "f6f5f2";
const run = promisify(execFile);

const home = makeHome();
const app = await launch({ home });
try {
  await waitFor(() => findWindow("main"), { what: "window main" });
  await waitFor(() => app.browser.execute(() => document.readyState === "complete"), { what: "the main page" });
  await idle();
  const before = memoryOf(app.programPids);

  const answers = [];
  const paints = [];
  for (let round = 0; round < ROUNDS; round++) {
    // Each round's window has its own title, so the probe sees only it.
    const title = `Float bench ${round}`;
    const probe = run(PROBE, [title, BACKGROUND], { timeout: 60_000 });
    const { value, error } = await inPage(app.browser, async (windowTitle) => {
      const asked = Date.now();
      const response = await fetch("ipc://localhost/open_float_window", {
        method: "POST",
        body: JSON.stringify({
          label: "float", url: "index.html#/float?id=v1&v=yt1&title=T&channel=C&start=0&play=0", title: windowTitle,
          width: 356, height: 236, minWidth: 356, minHeight: 236, x: 1228, y: 748, focus: false,
        }),
      });
      const answer = await response.json();
      if (!answer.ok) throw new Error(answer.error);
      return { asked, answered: Date.now() };
    }, title);
    if (error) throw new Error(error);
    const painted = Number((await probe).stdout.trim());
    answers.push(value.answered - value.asked);
    paints.push(painted - value.asked);
  }
  await idle();
  const after = memoryOf(app.programPids);

  console.log(`open_float_window, command to answer (median of ${ROUNDS}): ${median(answers)} ms; runs ${answers.join(" ")}`);
  console.log(`open_float_window, command to the floating page's first paint (median of ${ROUNDS}): ${median(paints)} ms; runs ${paints.join(" ")}`);
  console.log(`memory after ${IDLE_MS / 1000} s idle (PSS of all processes): main window alone ${mib(before)}, with the floating window ${mib(after)}, added ${mib(after - before)}`);
} finally {
  await app.close();
  home.remove();
}
