// One run of the notifiers in the program itself (WebKitGTK), on the fixture
// catalogue API, with 100 favourite channels and 30 follows whose lists all
// answer in full. WebKit has no trace for a test to read, so the page
// measures itself: a message-channel ping keeps the event loop turning and
// records every gap, and a gap is time the page could not respond.
// Measurements only: prints the figures. Run through bench/notifiers.sh.
import { startCatalogueServer } from "../tests/fixtures/catalogue-server.mjs";
import { API_PORT, launch, makeHome, storeAndReload } from "../tests/desktop/harness.mjs";

const FAVORITES = 100;
const FOLLOWS = 30;
const HOUR_MS = 3_600_000;
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 5);

const SCENARIOS = [
  { name: "nothing switched on (the noise of this machine)", notifications: { newVideos: false, live: false, tags: false } },
  { name: "favourite-channel notifier (100 favourites, both switches)", notifications: { newVideos: true, live: true, tags: false } },
  { name: "follow notifier (30 follows)", notifications: { newVideos: false, live: false, tags: true } },
  { name: "both at once", notifications: { newVideos: true, live: true, tags: true } },
];

function fillCatalogue(api) {
  const now = Date.now();
  const channel = (n) => ({ channelId: `bench-ch-${n}`, channelTitle: `Bench channel ${n}` });
  for (let n = 0; n < 300; n++) {
    api.addVideo({ ...channel(n % FAVORITES), title: `Upload ${n}`, publishedAt: new Date(now - (n + 1) * 9 * 60_000).toISOString() });
  }
  for (let n = 0; n < 50; n++) api.addVideo({ ...channel((n * 7) % FAVORITES), title: `Stream ${n}`, liveStatus: "live", durationSeconds: null });
  for (let n = 0; n < FOLLOWS * 25; n++) {
    const tags = [n % FOLLOWS, (n * 13) % FOLLOWS].map((k) => ({ slug: `bench-tag-${k}`, title: `Tag ${k}`, kind: "topic" }));
    api.addVideo({ ...channel(n % 150), title: `Tagged ${n}`, tags, publishedAt: new Date(now - (n + 1) * 3 * 60_000).toISOString() });
  }
}

/** Seeds local storage for the scenario; the page then loads again on a page with nothing on it. */
async function seed(browser, scenario) {
  const now = Date.now();
  // Stored with line breaks: a run rewrites its state compactly (oneRun waits on that).
  const state = JSON.stringify({ since: now - 47 * HOUR_MS, seen: Array.from({ length: 500 }, (_, n) => `seen-${n}`) }, null, 1);
  await browser.execute(() => localStorage.clear());
  await storeAndReload(
    browser,
    {
      "vm.consent.v1": JSON.stringify({ version: "2026-11-25", acceptedAt: 1 }),
      "vm.settings.v1": JSON.stringify({ uiLanguage: "en", notifications: scenario.notifications }),
      "vm.library.v1": JSON.stringify({ favoriteChannels: Array.from({ length: FAVORITES }, (_, n) => ({ id: `bench-ch-${n}`, at: now - n })) }),
      "vm.follows.v1": JSON.stringify(Array.from({ length: FOLLOWS }, (_, n) => ({ kind: "topic", slug: `bench-tag-${n}`, title: `Tag ${n}` }))),
      "vm.notify.v1": state,
      "vm.notify.tags.v1": state,
    },
    { route: "/nothing-here" },
  );
  // Runs at once after the load: every gap of the event loop from here on.
  await browser.execute(() => {
    const gaps = [];
    const channel = new MessageChannel();
    let last = performance.now();
    channel.port1.onmessage = () => {
      const now = performance.now();
      gaps.push([now, now - last]);
      last = now;
      if (!window.__benchStop) channel.port2.postMessage(0);
    };
    channel.port2.postMessage(0);
    window.__benchGaps = gaps;
  });
}

async function oneRun(browser, scenario) {
  await seed(browser, scenario);
  const keys = [];
  if (scenario.notifications.newVideos || scenario.notifications.live) keys.push("vm.notify.v1");
  if (scenario.notifications.tags) keys.push("vm.notify.tags.v1");
  // One call that waits in the page: a run rewrites its state compactly, so
  // both rewritten means both runs are over; with nothing on, 7 s pass.
  const gaps = await browser.executeAsync((names, done) => {
    const over = () =>
      names.length === 0 ? performance.now() > 7000 : names.every((key) => !localStorage.getItem(key).includes("\n"));
    const check = () => {
      if (!over()) return void setTimeout(check, 20);
      window.__benchStop = true;
      done(window.__benchGaps);
    };
    check();
  }, keys);
  // The runs start 5 s after the layout mounted; whatever the load left is over by 4.5 s.
  const during = gaps.filter(([end]) => end > 4500).map(([, gap]) => gap);
  return {
    busyMs: during.filter((gap) => gap > 1).reduce((sum, gap) => sum + gap, 0),
    longestMs: Math.max(0, ...during),
  };
}

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

const api = await startCatalogueServer({ port: API_PORT });
const home = makeHome();
const app = await launch({ home });
try {
  fillCatalogue(api);
  for (const scenario of SCENARIOS) {
    const results = [];
    let requests = 0;
    for (let round = 0; round < ROUNDS; round++) {
      const before = api.requests.filter((request) => request.path === "/v1/videos").length;
      results.push(await oneRun(app.browser, scenario));
      requests = api.requests.filter((request) => request.path === "/v1/videos").length - before;
    }
    console.log(
      `${scenario.name}: ${requests} requests; busy time median ${median(results.map((r) => r.busyMs)).toFixed(1)} ms` +
        ` (rounds: ${results.map((r) => r.busyMs.toFixed(1)).join(", ")}); longest block median ${median(results.map((r) => r.longestMs)).toFixed(1)} ms,` +
        ` worst ${Math.max(...results.map((r) => r.longestMs)).toFixed(1)} ms`,
    );
  }
} finally {
  await app.close();
  await api.close();
  home.remove();
}
