// Adding a library backup from a file in the real program: the engine's
// local storage holds 5 MB for the whole application (text outside Latin-1
// counting twice), so a backup can hold more than it can keep.
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import path from "node:path";
import { after, before, describe, it } from "node:test";
import { startCatalogueServer } from "../fixtures/catalogue-server.mjs";
import { API_PORT, findWindow, goTo, openConsented, programForSuite, waitFor } from "./harness.mjs";

const EMPTY = { saved: [], watchLater: [], history: [], progress: [], favoriteChannels: [], hiddenChannels: [], reminders: [] };

describe("adding a library backup from a file", () => {
  let api;
  before(async () => {
    api = await startCatalogueServer({ port: API_PORT });
  });
  after(async () => api?.close());
  const app = programForSuite({
    async ready({ browser }) {
      await waitFor(() => findWindow("main"), { what: "window main" });
      await openConsented(browser, { route: "/settings", storage: { "vm.library.v1": { ...EMPTY, saved: [{ id: "vid-001", at: 5 }] } } });
    },
  });

  const stored = () => app.browser.execute(() => JSON.parse(localStorage.getItem("vm.library.v1")));

  it("refuses a backup too large to keep, and the library goes on being stored", async () => {
    // Every list full, with ids of 250 Cyrillic letters: some 6 MB to store.
    const entries = (count, list, extra = {}) =>
      Array.from({ length: count }, (_, index) => ({ id: `${list}${index}-${"ї".repeat(250)}`, at: 1_700_000_000_000 - index, ...extra }));
    const library = {
      saved: entries(2000, "s"),
      watchLater: entries(2000, "w"),
      history: entries(1000, "h"),
      progress: entries(500, "p", { time: 30, duration: 100 }),
      favoriteChannels: entries(2000, "f"),
      hiddenChannels: entries(2000, "x"),
      reminders: entries(2000, "r"),
    };
    const file = path.join(app.home.dir, "huge-backup.json");
    writeFileSync(file, JSON.stringify({ kind: "vesperian-media-library", version: 1, library }));

    const input = await app.browser.$('input[type="file"]');
    await input.waitForExist({ timeout: 30_000 });
    // A driven page's file chooser is the driver's: it takes the path itself.
    await input.addValue(file);
    const hint = () => app.browser.execute(() => document.querySelector('[role="status"]')?.textContent ?? "");
    await waitFor(async () => /^(New entries added|This is not)/.test(await hint()), { what: "the import's message" });
    assert.equal(await hint(), "This is not an Orvello library file.");
    assert.deepEqual((await stored()).saved, [{ id: "vid-001", at: 5 }]);

    // What the viewer does next is kept.
    await goTo(app.browser, "/watch/vid-006");
    const save = await app.browser.$('//button[normalize-space(.)="Save"]');
    await save.waitForExist({ timeout: 30_000 });
    await save.click();
    await waitFor(async () => (await stored()).saved.length === 2, { what: "the saved video stored" });
    assert.deepEqual((await stored()).saved.map((entry) => entry.id), ["vid-006", "vid-001"]);
  });
});
