// What the page looks like in the real window, where WebKitGTK draws it
// without accelerated compositing (no GPU here): the top bar over scrolled
// content, the window's frame around the page in both themes, and the
// feedback dialog's form as it first opens.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { after, before, describe, it } from "node:test";
import { promisify } from "node:util";
import { PRODUCT_BINARY, findWindow, goTo, launch, makeHome, openConsented, waitFor, windowOrigin } from "./harness.mjs";

const run = promisify(execFile);

// The colour of one pixel of the screen, [red, green, blue].
async function screenPixel(x, y) {
  const { stdout } = await run(
    "ffmpeg",
    ["-loglevel", "error", "-f", "x11grab", "-video_size", "1x1", "-i", `${process.env.DISPLAY}+${x},${y}`, "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "pipe:1"],
    { encoding: "buffer", timeout: 10_000 },
  );
  return [...stdout.subarray(0, 3)];
}

// An element's resolved colour property as [red, green, blue, alpha], whatever notation the engine reports.
function colourOf(browser, selector, property) {
  return browser.execute(
    (wanted, name) => {
      const context = document.createElement("canvas").getContext("2d");
      context.fillStyle = getComputedStyle(document.querySelector(wanted))[name];
      context.fillRect(0, 0, 1, 1);
      return [...context.getImageData(0, 0, 1, 1).data];
    },
    selector,
    property,
  );
}

const TOP_BAR = "#app-scroller > [data-shell-drag-region]";
const near = (a, b) => a.every((value, index) => Math.abs(value - b[index]) <= 2);

// Starts the program past the consent screen in the given theme.
async function start(home, theme, env = {}) {
  const app = await launch({ binary: PRODUCT_BINARY, home, env: { LANGUAGE: "", LC_ALL: "C.UTF-8", ...env } });
  await app.browser.$("h1").waitForDisplayed();
  await useTheme(app.browser, theme);
  return app;
}

async function useTheme(browser, theme) {
  await openConsented(browser, { settings: { uiLanguage: "en", theme } });
  await browser.$("main article").waitForDisplayed();
  assert.equal(await browser.execute(() => document.documentElement.dataset.theme), theme);
}

describe("legibility in the real window", () => {
  let home;
  let app;
  let windowId;

  before(async () => {
    home = makeHome();
    app = await start(home, "light");
    windowId = await waitFor(() => findWindow("main"), { what: "window main" });
  });
  after(async () => {
    await app?.close();
    home?.remove();
  });

  for (const theme of ["light", "dark"]) {
    it(`${theme}: the top bar hides what scrolls under it, and the window's frame has the page's colour`, async () => {
      const { browser } = app;
      await useTheme(browser, theme);
      await browser.execute(() => document.getElementById("app-scroller").scrollTo(0, 400));
      assert.equal(await browser.execute(() => matchMedia("(-webkit-transform-3d)").matches), false, "drawn without compositing");
      const [, , , alpha] = await colourOf(browser, TOP_BAR, "backgroundColor");
      assert.equal(alpha, 255, "no blur is drawn here, so the bar is opaque");

      const page = (await colourOf(browser, "body", "backgroundColor")).slice(0, 3);
      const [left, top] = await windowOrigin(windowId);
      const height = await browser.execute(() => window.innerHeight);
      // The frame's middle, beside the page on the left and under it.
      const frame = await waitFor(async () => {
        const seen = [await screenPixel(left + 2, top + Math.round(height / 2)), await screenPixel(left + 300, top + height + 7)];
        return seen.every((pixel) => near(pixel, page)) && seen;
      }, { what: `the frame in the ${theme} page's colour` }).catch(async () => [await screenPixel(left + 2, top + Math.round(height / 2))]);
      for (const pixel of frame) assert.ok(near(pixel, page), `frame ${pixel} beside page ${page}`);
    });
  }

  it("opens the feedback form with the same spacing it keeps after a send", async () => {
    const { browser } = app;
    await goTo(browser, "#/channels");
    await browser.$("button=Suggest a channel").click();
    const dialog = browser.$('[role="dialog"]');
    await dialog.waitForDisplayed();
    // The gap between the last kind and the link's label.
    const gap = () =>
      browser.execute(() => {
        const form = document.querySelector('[role="dialog"] form');
        const kinds = form.querySelectorAll("fieldset label");
        const link = form.querySelector('input[type="url"]');
        return Math.round(form.querySelector(`label[for="${link.id}"]`).getBoundingClientRect().top - kinds[kinds.length - 1].getBoundingClientRect().bottom);
      });
    const first = await gap();
    await browser.$("button=Send").click();
    await browser.$('[role="dialog"] [aria-invalid="true"]').waitForExist();
    assert.equal(first, await gap());
    await browser.keys("Escape");
    await dialog.waitForExist({ reverse: true });
  });
});

describe("legibility where the engine composites", () => {
  let home;
  let app;

  before(async () => {
    home = makeHome();
    app = await start(home, "dark", { ORVELLO_BENCH_ENGINE: "compositing=on" });
  });
  after(async () => {
    await app?.close();
    home?.remove();
  });

  it("keeps the top bar translucent over its blur", async () => {
    const { browser } = app;
    assert.equal(await browser.execute(() => matchMedia("(-webkit-transform-3d)").matches), true, "drawn with compositing");
    const [, , , alpha] = await colourOf(browser, TOP_BAR, "backgroundColor");
    assert.ok(alpha < 255, `alpha ${alpha}`);
    assert.match(await browser.execute((bar) => getComputedStyle(document.querySelector(bar)).backdropFilter, TOP_BAR), /blur\(/);
  });
});
