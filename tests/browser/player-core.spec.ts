// The player core in Chromium: the application's page, our player page in a
// real cross-origin frame, and the YouTube stand-in behind it.
import { expect, test } from "./catalogueHarness";
import { recordKeys } from "./shellPage";
import { awaitMessage, fixtureVideo, openWatch, PLAYER_ORIGIN, type Watch } from "./watchHarness";

const STRANGER_ORIGIN = process.env.ORVELLO_STRANGER_ORIGIN!;

const progressOf = async (watch: Watch, id: string) => (await watch.library()).progress?.find((entry) => entry.id === id);

test.describe("reports from the player page", () => {
  test("count only from the player origin, the frame's own window and with the tag", async ({ page, catalogueApi }) => {
    const id = await fixtureVideo(catalogueApi, 5);
    const watch = await openWatch(page, catalogueApi, `/watch/${id}`);
    await watch.ready();
    const forged = (marker: number) => ({ source: "vm-player", type: "state", data: { state: 1, time: marker, duration: 3100 } });

    // The right origin in another window: a second frame of the player page.
    await page.evaluate((origin) => {
      const stranger = document.createElement("iframe");
      stranger.name = "stranger";
      stranger.src = `${origin}/?v=abcdefghijk&start=0&fs=0`;
      document.body.append(stranger);
    }, PLAYER_ORIGIN);
    await expect.poll(() => page.frames().some((frame) => frame.name() === "stranger" && frame.url() !== "about:blank")).toBe(true);
    let handled = await awaitMessage(page, "777");
    await page.frame({ name: "stranger" })!.evaluate((message) => parent.postMessage(message, "*"), forged(777));
    await handled();

    // The frame's own window without the tag.
    const frame = await watch.frame();
    handled = await awaitMessage(page, "778");
    await frame.evaluate((message) => parent.postMessage({ ...message, source: undefined }, "*"), forged(778));
    await handled();

    // The application itself, another origin and window.
    handled = await awaitMessage(page, "779");
    await page.evaluate((message) => postMessage(message, "*"), forged(779));
    await handled();

    // The frame's own window after it went to another origin.
    handled = await awaitMessage(page, "780");
    await frame.goto(`${STRANGER_ORIGIN}/`);
    await frame.evaluate((message) => parent.postMessage(message, "*"), forged(780));
    await handled();

    expect((await watch.library()).history ?? []).toEqual([]);
    expect(await progressOf(watch, id)).toBeUndefined();
    // Nothing played: leaving the page stops the player rather than keeping a mini player.
    await page.getByRole("link", { name: "Home" }).click();
    await expect(page.locator("[data-player-mode]")).toHaveCount(0);
  });

  test("with bad numbers change nothing they cannot hold, and never write garbage", async ({ page, catalogueApi }) => {
    const id = await fixtureVideo(catalogueApi, 5);
    const watch = await openWatch(page, catalogueApi, `/watch/${id}`);
    await watch.ready();
    const frame = await watch.frame();
    const send = async (data: Record<string, unknown>, type = "state", marker = JSON.stringify(data)) => {
      const handled = await awaitMessage(page, marker.slice(1, -1));
      await frame.evaluate(([t, d]) => parent.postMessage({ source: "vm-player", type: t, data: d }, "*"), [type, data] as const);
      await handled();
    };
    await send({ state: 2, time: "12", duration: 3100 });
    expect(await progressOf(watch, id)).toBeUndefined();
    await send({ time: 40, duration: Number.NaN, tag: "nan" }, "progress", '"tag":"nan"');
    expect(await progressOf(watch, id)).toMatchObject({ time: 40, duration: 0 });
    await send({ time: Number.POSITIVE_INFINITY, duration: 3100, tag: "inf" }, "progress", '"tag":"inf"');
    expect(await progressOf(watch, id)).toMatchObject({ time: 40, duration: 0 });
    await send({ state: 42, time: 41, duration: 3100 });
    expect(await progressOf(watch, id)).toMatchObject({ time: 41, duration: 3100 });
    expect((await watch.library()).history ?? []).toEqual([]);
    await send({ rate: 1e308 }, "rate");
    await expect(page.getByRole("button", { name: /^Speed: / })).toHaveText("2×");
    expect(await page.evaluate(() => localStorage.getItem("vm.playbackRate"))).toBe("2");
  });

  test("reach the library: playing records the watch, every report the position", async ({ page, catalogueApi }) => {
    const id = await fixtureVideo(catalogueApi, 5);
    const watch = await openWatch(page, catalogueApi, `/watch/${id}`);
    await watch.play();
    await expect.poll(async () => (await watch.library()).history?.[0]?.id).toBe(id);
    await page.keyboard.press("l");
    await expect.poll(async () => (await progressOf(watch, id))?.time ?? 0).toBeGreaterThanOrEqual(10);
    expect(await progressOf(watch, id)).toMatchObject({ duration: 600 });
  });
});

test.describe("the playback rate", () => {
  test("a stored rate is read snapped, and posted on ready unless it is 1", async ({ page, catalogueApi }) => {
    // One page load for each stored value.
    test.slow();
    const id = await fixtureVideo(catalogueApi, 5);
    const cases: Array<[string, string, number | null]> = [
      ["1.5", "1.5×", 1.5],
      ["abc", "1×", null],
      ["0", "1×", null],
      ["-1", "1×", null],
      ["1.6", "1.5×", 1.5],
      ["7", "2×", 2],
      ["1", "1×", null],
    ];
    const watch = await openWatch(page, catalogueApi, `/watch/${id}`);
    for (const [stored, label, posted] of cases) {
      await page.evaluate((value) => localStorage.setItem("vm.playbackRate", value), stored);
      await page.reload();
      await watch.ready();
      await expect(page.getByRole("button", { name: `Speed: ${label}` }), `stored ${stored}`).toBeVisible();
      // A command sent after ready arrives after anything ready made the page send.
      await page.keyboard.press("m");
      const commands = await watch.waitForCommand("toggleMute");
      expect(commands.filter((command) => command.cmd === "rate"), `stored ${stored}`).toEqual(
        posted === null ? [] : [{ target: "vm-player", cmd: "rate", rate: posted }],
      );
      expect((await watch.standIn())!.rate, `stored ${stored}`).toBe(posted ?? 1);
    }
  });

  test("Shift + Period and Shift + Comma step it and stop at the ends, posting the rate each time", async ({ page, catalogueApi }) => {
    const id = await fixtureVideo(catalogueApi, 5);
    const watch = await openWatch(page, catalogueApi, `/watch/${id}`, { items: { "vm.playbackRate": "1.75" } });
    await watch.ready();
    const rates = async () => (await watch.commands()).filter((command) => command.cmd === "rate").map((command) => command.rate);
    await page.keyboard.press("Shift+Period");
    await page.keyboard.press("Shift+Period");
    await expect.poll(rates).toEqual([1.75, 2, 2]);
    await expect(page.getByRole("button", { name: "Speed: 2×" })).toBeVisible();
    expect(await page.evaluate(() => localStorage.getItem("vm.playbackRate"))).toBe("2");

    await page.getByRole("button", { name: "Speed: 2×" }).click();
    await page.getByRole("menuitemcheckbox", { name: "0.5×" }).click();
    await page.keyboard.press("Shift+Comma");
    await page.keyboard.press("Shift+Comma");
    await expect.poll(rates).toEqual([1.75, 2, 2, 0.5, 0.25, 0.25]);
    await watch.waitForStandIn((snapshot) => snapshot.rate === 0.25, "the player at 0.25");
    expect(await page.evaluate(() => localStorage.getItem("vm.playbackRate"))).toBe("0.25");
  });

  test("a rate picked in the player's own menu is taken and stored, and not posted back", async ({ page, catalogueApi }) => {
    const id = await fixtureVideo(catalogueApi, 5);
    const watch = await openWatch(page, catalogueApi, `/watch/${id}`);
    await watch.ready();
    await watch.standInDoes("pickRate", 1.25);
    await expect(page.getByRole("button", { name: "Speed: 1.25×" })).toBeVisible();
    expect(await page.evaluate(() => localStorage.getItem("vm.playbackRate"))).toBe("1.25");
    await page.keyboard.press("m");
    expect((await watch.waitForCommand("toggleMute")).map((command) => command.cmd)).toEqual(["toggleMute"]);
  });
});

test.describe("the playback keys", () => {
  test("each key of the table sends its command", async ({ page, catalogueApi }) => {
    const id = await fixtureVideo(catalogueApi, 5);
    const watch = await openWatch(page, catalogueApi, `/watch/${id}`);
    await watch.ready();
    const keys: Array<[string, Record<string, unknown>]> = [
      ["Space", { cmd: "toggle" }],
      ["k", { cmd: "toggle" }],
      ["ArrowLeft", { cmd: "seekBy", delta: -5 }],
      ["ArrowRight", { cmd: "seekBy", delta: 5 }],
      ["j", { cmd: "seekBy", delta: -10 }],
      ["l", { cmd: "seekBy", delta: 10 }],
      ["m", { cmd: "toggleMute" }],
    ];
    const log = await recordKeys(page);
    for (const [key] of keys) await page.keyboard.press(key);
    await expect.poll(() => watch.commands()).toEqual(keys.map(([, command]) => ({ target: "vm-player", ...command })));
    expect((await log()).every((entry) => entry.prevented)).toBe(true);
    await watch.waitForStandIn((snapshot) => snapshot.muted && snapshot.state === 2, "muted, played and paused again");
  });

  test("F and Escape go in and out of fullscreen; Escape outside it is left alone", async ({ page, catalogueApi }) => {
    const id = await fixtureVideo(catalogueApi, 5);
    const watch = await openWatch(page, catalogueApi, `/watch/${id}`);
    await watch.ready();
    const log = await recordKeys(page);
    await page.keyboard.press("f");
    await expect(page.locator('[data-player-mode="fullscreen"]')).toBeVisible();
    await page.keyboard.press("Escape");
    await expect(page.locator('[data-player-mode="inPage"]')).toBeVisible();
    await page.keyboard.press("Escape");
    await page.getByRole("button", { name: "Full screen" }).click();
    await expect(page.locator('[data-player-mode="fullscreen"]')).toBeVisible();
    await page.keyboard.press("f");
    await expect(page.locator('[data-player-mode="inPage"]')).toBeVisible();
    expect(await log()).toEqual([
      { key: "f", prevented: true },
      { key: "Escape", prevented: true },
      { key: "Escape", prevented: false },
      { key: "f", prevented: true },
    ]);
  });

  test("do nothing on a focused button, in a field, with a modifier, or while a dialog is open", async ({ page, catalogueApi }) => {
    const id = await fixtureVideo(catalogueApi, 5);
    const watch = await openWatch(page, catalogueApi, `/watch/${id}`);
    await watch.ready();
    const log = await recordKeys(page);
    await page.getByRole("button", { name: "Copy link" }).focus();
    await page.keyboard.press("Space");
    await page.getByPlaceholder("Search videos and channels").focus();
    await page.keyboard.press("k");
    await page.keyboard.press("Shift+Period");
    await page.evaluate(() => (document.activeElement as HTMLElement).blur());
    for (const key of ["Control+ArrowLeft", "Alt+j", "Shift+k", "Meta+l"]) await page.keyboard.press(key);
    await page.evaluate(() => {
      const dialog = document.createElement("div");
      dialog.setAttribute("role", "dialog");
      dialog.id = "test-dialog";
      document.body.append(dialog);
    });
    await page.keyboard.press("Space");
    await page.keyboard.press("f");
    await page.evaluate(() => document.getElementById("test-dialog")!.remove());
    await page.keyboard.press("m");
    expect(await watch.waitForCommand("toggleMute")).toEqual([{ target: "vm-player", cmd: "toggleMute" }]);
    expect((await log()).filter((entry) => entry.prevented).map((entry) => entry.key)).toEqual(["m"]);
    await expect(page.locator('[data-player-mode="inPage"]')).toBeVisible();
  });

  test("keep working after a click into the player frame", async ({ page, catalogueApi }) => {
    const id = await fixtureVideo(catalogueApi, 5);
    const watch = await openWatch(page, catalogueApi, `/watch/${id}`);
    await watch.ready();
    const slot = page.locator("[data-player-slot]");
    const box = (await slot.boundingBox())!;
    // The player page's own lower controls: below the click band.
    await page.mouse.click(box.x + box.width / 2, box.y + box.height - 20);
    await expect.poll(() => page.evaluate(() => document.activeElement?.tagName)).not.toBe("IFRAME");
    await page.keyboard.press("m");
    expect(await watch.waitForCommand("toggleMute")).toEqual([{ target: "vm-player", cmd: "toggleMute" }]);
  });
});

test.describe("one frame in every presentation", () => {
  test("in the page, fullscreen, the mini player and back never reload the player page", async ({ page, catalogueApi }) => {
    const id = await fixtureVideo(catalogueApi, 5);
    const watch = await openWatch(page, catalogueApi, `/watch/${id}`);
    await watch.play();
    const slot = (await page.locator("[data-player-slot]").boundingBox())!;
    const container = page.locator("[data-player-mode]");
    expect(await container.boundingBox()).toEqual(slot);

    await page.keyboard.press("f");
    await expect(container).toHaveAttribute("data-player-mode", "fullscreen");
    expect(await container.boundingBox()).toEqual({ x: 0, y: 0, ...page.viewportSize()! });
    await page.keyboard.press("f");
    await expect(container).toHaveAttribute("data-player-mode", "inPage");

    // Leaving while playing: the same frame goes on playing in the mini player.
    await page.getByRole("link", { name: "Home" }).click();
    const mini = page.getByRole("region", { name: "Mini player" });
    await expect(mini).toBeVisible();
    await watch.waitForStandIn((snapshot) => snapshot.state === 1, "still playing");
    await mini.getByRole("button", { name: "Pause" }).click();
    await watch.waitForStandIn((snapshot) => snapshot.state === 2, "paused from the mini player");
    await mini.getByRole("button", { name: "Play" }).click();
    await watch.waitForStandIn((snapshot) => snapshot.state === 1, "playing from the mini player");

    // Back on its watch page: no reload, no resume offer.
    await mini.getByRole("button", { name: "Expand" }).click();
    await expect(container).toHaveAttribute("data-player-mode", "inPage");
    await expect(page.getByText(/where you left off/)).toHaveCount(0);
    await watch.waitForStandIn((snapshot) => snapshot.state === 1, "still playing in the page");
    expect(watch.playerLoads).toBe(1);
  });

  test("leaving the page while paused stops the player; the mini player's close button stops it too", async ({ page, catalogueApi }) => {
    const id = await fixtureVideo(catalogueApi, 5);
    const watch = await openWatch(page, catalogueApi, `/watch/${id}`);
    await watch.ready();
    await page.getByRole("link", { name: "Home" }).click();
    await expect(page.locator("[data-player-mode]")).toHaveCount(0);
    expect(page.frames().some((frame) => frame.url().startsWith(PLAYER_ORIGIN))).toBe(false);

    await page.goBack();
    await watch.play();
    await page.getByRole("link", { name: "Home" }).click();
    const mini = page.getByRole("region", { name: "Mini player" });
    await mini.getByRole("button", { name: "Close" }).click();
    await expect(page.locator("[data-player-mode]")).toHaveCount(0);
  });

  test("the mini player's title opens its watch page; a resize drag stores the width, kept within the window", async ({ page, catalogueApi }) => {
    const id = await fixtureVideo(catalogueApi, 5);
    await page.setViewportSize({ width: 1000, height: 720 });
    const watch = await openWatch(page, catalogueApi, `/watch/${id}`, { items: { "vm.miniWidth": "2000" } });
    await watch.play();
    await page.getByRole("link", { name: "Home" }).click();
    const mini = page.getByRole("region", { name: "Mini player" });
    expect((await mini.boundingBox())!.width).toBe(960);

    const grip = (await mini.getByRole("separator", { name: "Resize" }).boundingBox())!;
    await page.mouse.move(grip.x + 5, grip.y + 5);
    await page.mouse.down();
    await page.mouse.move(grip.x + 505, grip.y + 5, { steps: 4 });
    await page.mouse.up();
    expect((await mini.boundingBox())!.width).toBe(460);
    expect(await page.evaluate(() => localStorage.getItem("vm.miniWidth"))).toBe("460");

    await page.setViewportSize({ width: 300, height: 720 });
    await expect.poll(async () => (await mini.boundingBox())!.width).toBe(356);

    await page.setViewportSize({ width: 1000, height: 720 });
    await mini.getByTitle(catalogueApi.data.videos[5]!.title, { exact: true }).click();
    await expect(page).toHaveURL(new RegExp(`#/watch/${id}$`));
    await expect(page.locator("[data-player-mode]")).toHaveAttribute("data-player-mode", "inPage");
    expect(watch.playerLoads).toBe(1);
  });

  test("starting over reloads the frame at 0; loading another video reloads it too", async ({ page, catalogueApi }) => {
    const id = await fixtureVideo(catalogueApi, 5);
    const other = await fixtureVideo(catalogueApi, 10);
    const watch = await openWatch(page, catalogueApi, `/watch/${id}`, {
      library: { progress: [{ id, time: 125, duration: 600, at: 1 }] },
    });
    await expect(page.getByText("Playback will start at 2:05, where you left off.")).toBeVisible();
    await watch.waitForStandIn((snapshot) => snapshot.ready && snapshot.playerVars.start === 125, "started at 125");
    await page.getByRole("button", { name: "Start over" }).click();
    await expect(page.getByText(/where you left off/)).toHaveCount(0);
    await watch.waitForStandIn((snapshot) => snapshot.ready && snapshot.playerVars.start === 0, "started again at 0");
    expect(watch.playerLoads).toBe(2);

    await page.goto(page.url().replace(`/watch/${id}`, `/watch/${other}`));
    await watch.waitForStandIn((snapshot) => snapshot.ready && snapshot.videoId !== "", "the other video");
    expect(watch.playerLoads).toBe(3);
  });
});

test.describe("the click overlay", () => {
  test("toggles on a click, goes fullscreen on a double click, and steps aside after a click into the frame", async ({ page, catalogueApi }) => {
    const id = await fixtureVideo(catalogueApi, 5);
    const watch = await openWatch(page, catalogueApi, `/watch/${id}`);
    const overlay = page.locator("[data-click-overlay]");
    const slot = (await page.locator("[data-player-slot]").boundingBox())!;
    const picture = { middle: [slot.x + slot.width / 2, slot.y + slot.height / 2], low: [slot.x + slot.width / 2, slot.y + slot.height - 20] } as const;
    await watch.ready();
    // Paused: a click reaches the player page itself, which plays.
    await expect(overlay).toHaveCount(0);
    await page.mouse.click(...picture.middle);
    await watch.waitForStandIn((snapshot) => snapshot.state === 1, "played by a click on the picture");
    expect(await watch.commands()).toEqual([]);
    const band = (await overlay.boundingBox())!;
    expect(band.y - slot.y).toBeCloseTo(Math.max(0.15 * slot.height, 64), 0);
    expect(slot.y + slot.height - (band.y + band.height)).toBeCloseTo(Math.max(0.3 * slot.height, 96), 0);

    await overlay.dblclick();
    await expect(page.locator("[data-player-mode]")).toHaveAttribute("data-player-mode", "fullscreen");
    await expect.poll(async () => (await watch.commands()).map((command) => command.cmd)).toEqual(["toggle", "toggle"]);
    await page.keyboard.press("Escape");
    await watch.waitForStandIn((snapshot) => snapshot.state === 1, "playing after pause and play");

    // A click into the frame below the band is the player page's own: it pauses, and the band
    // steps aside; playing again from there, the band stays aside until the pointer moves over the page.
    await page.mouse.click(...picture.low);
    await watch.waitForStandIn((snapshot) => snapshot.state === 2, "paused by a click on the picture");
    await page.mouse.click(...picture.low);
    await watch.waitForStandIn((snapshot) => snapshot.state === 1, "playing again");
    await expect(overlay).toHaveCount(0);
    await page.mouse.move(slot.x + slot.width / 2, slot.y + slot.height + 60);
    await expect(overlay).toHaveCount(1);
    await overlay.click();
    await watch.waitForStandIn((snapshot) => snapshot.state === 2, "paused by a click on the band");
  });
});
