// The program's own process over a long session (bench/long-session.sh):
// each action in BATCHES batches of ROUNDS rounds; printed are its
// descriptors, threads, child processes and resident memory after each
// batch, once what the action started has settled, and which kinds of
// descriptor and names of thread changed from the first batch to the last.
// BENCH_ACTIONS (a text) keeps only the actions whose name holds it.
import { readFileSync, readdirSync, readlinkSync } from "node:fs";
import { XCLOSE, findWindow, goTo, invoke, launch, makeHome, openConsented, sh, waitFor } from "../tests/desktop/harness.mjs";

const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 15);
const BATCHES = Math.max(2, Number(process.env.BENCH_BATCHES ?? 2));
const SETTLE_MS = 3000;
const settle = () => new Promise((resolve) => setTimeout(resolve, SETTLE_MS));

function tally(names) {
  const counts = {};
  for (const name of names) counts[name] = (counts[name] ?? 0) + 1;
  return counts;
}

// What the process holds now.
function holdings(pid) {
  const targets = [];
  for (const fd of readdirSync(`/proc/${pid}/fd`)) {
    try {
      targets.push(readlinkSync(`/proc/${pid}/fd/${fd}`).replace(/:\[?\d+\]?$/, "").replace(/\/tmp\/[^ ]*/, "/tmp/..."));
    } catch {
      // Closed while we looked.
    }
  }
  const tasks = readdirSync(`/proc/${pid}/task`);
  const children = tasks.flatMap((task) =>
    readFileSync(`/proc/${pid}/task/${task}/children`, "utf8").trim().split(/\s+/).filter(Boolean));
  return {
    descriptors: tally(targets),
    threads: tally(tasks.map((task) => readFileSync(`/proc/${pid}/task/${task}/comm`, "utf8").trim())),
    children: children.length,
    rssKiB: Number(readFileSync(`/proc/${pid}/status`, "utf8").match(/VmRSS:\s+(\d+)/)[1]),
  };
}

const total = (counts) => Object.values(counts).reduce((sum, n) => sum + n, 0);
function changed(before, after) {
  const keys = new Set([...Object.keys(before), ...Object.keys(after)]);
  return [...keys].filter((key) => before[key] !== after[key]).map((key) => `${key} ${before[key] ?? 0}->${after[key] ?? 0}`);
}
function line(label, held) {
  return `${label}: ${total(held.descriptors)} descriptors, ${total(held.threads)} threads, ${held.children} children, ` +
    `${(held.rssKiB / 1024).toFixed(1)} MiB resident`;
}

const FLOAT = {
  label: "float", url: "index.html#/float?id=v1&v=yt1&title=T&channel=C&start=0&play=0", title: "Long session float",
  width: 356, height: 236, minWidth: 356, minHeight: 236, x: 1100, y: 640, focus: false,
};
const ROUTES = ["/", "/new", "/live", "/library", "/settings", "/search?q=a", "/channels", "/topics"];
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function choosers() {
  const found = [];
  for (const id of (await sh("xdotool", ["search", "--onlyvisible", "--class", "."]).catch(() => "")).split("\n").filter(Boolean)) {
    const props = await sh("xprop", ["-id", id, "WM_WINDOW_ROLE", "_NET_WM_DESKTOP"]).catch(() => "");
    if (props.includes('"GtkFileChooserDialog"') && props.includes("_NET_WM_DESKTOP(CARDINAL)")) found.push(id);
  }
  return found;
}

function ok(answer) {
  if (!answer.ok) throw new Error(answer.error);
  return answer.value;
}

// Each action, as one round of it.
const ACTIONS = {
  "floating window opened and closed": async ({ browser }) => {
    ok(await invoke(browser, "open_float_window", FLOAT));
    const id = await waitFor(() => findWindow("float"), { what: "the floating window" });
    await waitFor(async () => (await sh("xwininfo", ["-id", id])).includes("IsViewable"), { what: "it on screen" });
    await sh(XCLOSE, [id]);
    await waitFor(async () => ok(await invoke(browser, "window.list")).join() === "main", { what: "main alone" });
  },
  "save dialog opened and cancelled": async ({ browser }) => {
    await browser.execute(() => {
      window.__saveAnswer = undefined;
      fetch("ipc://localhost/dialog.save", {
        method: "POST",
        body: JSON.stringify({ defaultPath: "backup.json", filters: [{ name: "JSON", extensions: ["json"] }] }),
      }).then((response) => response.text()).then((text) => { window.__saveAnswer = text; });
    });
    const [id] = await waitFor(async () => (await choosers()).length && choosers(), { what: "the save dialog", timeout: 45_000 });
    await sh("xdotool", ["windowactivate", "--sync", id]);
    await sh("xdotool", ["key", "Escape"]);
    await waitFor(() => browser.execute(() => window.__saveAnswer), { what: "its answer" });
  },
  "page changed (every route in turn)": async ({ browser }, round) => {
    await goTo(browser, ROUTES[round % ROUTES.length]);
    await pause(100);
  },
  "notification shown": async ({ browser }, round) => {
    ok(await invoke(browser, "notification.notify", { title: `Long session ${round}`, body: "b" }));
    ok(await invoke(browser, "notification.is_permission_granted"));
    await sh("dunstctl", ["close-all"]).catch(() => {});
  },
  "update check (no feed served)": async ({ browser }) => {
    await invoke(browser, "updater.check");
  },
  "event listened to, sent and left": async ({ browser }, round) => {
    const event = `long-session-${round % 5}`;
    ok(await invoke(browser, "event.listen", { event }));
    ok(await invoke(browser, "event.emit", { event, payload: { round } }));
    ok(await invoke(browser, "event.unlisten", { event }));
  },
  "fullscreen on and off, maximized or not": async ({ browser }) => {
    for (const fullscreen of [true, false]) {
      ok(await invoke(browser, "window.set_fullscreen", { fullscreen }));
      await pause(300);
    }
    ok(await invoke(browser, "window.toggle_maximize"));
    await pause(300);
  },
  "outside address opened": async ({ browser, home }, round) => {
    const url = `https://example.org/long-session-${round}`;
    ok(await invoke(browser, "opener.open_url", { url }));
    await waitFor(() => home.opened().includes(url), { what: "the address opened" });
  },
};

const home = makeHome();
const app = await launch({ home, env: { HOME: home.dir } });
try {
  await waitFor(() => findWindow("main"), { what: "window main" });
  await openConsented(app.browser);
  const pid = app.programPids[0];
  const context = { browser: app.browser, home };
  console.log(`the program's own process, ${BATCHES} batches of ${ROUNDS} rounds, ${SETTLE_MS / 1000} s settled after each`);
  let round = 0;
  for (const [what, action] of Object.entries(ACTIONS)) {
    if (!what.includes(process.env.BENCH_ACTIONS ?? "")) continue;
    console.log(what);
    const batches = [];
    for (let batch = 1; batch <= BATCHES; batch++) {
      for (let i = 0; i < ROUNDS; i++) await action(context, round++);
      await settle();
      batches.push(holdings(pid));
      console.log(`  ${line(`after batch ${batch}`, batches.at(-1))}`);
    }
    const [first, last] = [batches[0], batches.at(-1)];
    const moved = [...changed(first.descriptors, last.descriptors), ...changed(first.threads, last.threads)];
    if (moved.length) console.log(`  changed: ${moved.join(", ")}`);
  }
} finally {
  await app.close();
  home.remove();
}
