// The engine's own tooltips (from `title`) in the real window, with the real
// pointer resting on a button: they must not outlive the element under the
// pointer, nor hang over the menu that the button opens.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { PRODUCT_BINARY, findWindow, goTo, openConsented, programForSuite, sh, storeAndReload, waitFor, windowFacts, windowOrigin } from "./harness.mjs";

// The tooltip windows on screen (GTK maps one per shown tooltip).
async function shownTooltips() {
  const tree = await sh("xwininfo", ["-root", "-children"]);
  const shown = [];
  for (const [, id] of tree.matchAll(/^\s+(0x[0-9a-f]+)/gm)) {
    const info = await sh("xwininfo", ["-id", id]).catch(() => "");
    if (!/Map State: IsViewable/.test(info)) continue;
    const type = await sh("xprop", ["-id", id, "_NET_WM_WINDOW_TYPE"]).catch(() => "");
    if (/_NET_WM_WINDOW_TYPE_TOOLTIP/.test(type)) shown.push(id);
  }
  return shown;
}

const waitForNoTooltip = (what) => waitFor(async () => (await shownTooltips()).length === 0, { what: `no tooltip ${what}` });

describe("tooltips in the real window", () => {
  let windowId;
  const app = programForSuite({
    binary: PRODUCT_BINARY,
    env: { LANGUAGE: "", LC_ALL: "C.UTF-8" },
    async ready({ browser }) {
      windowId = await waitFor(() => findWindow("main"), { what: "window main" });
      await browser.$("h1").waitForDisplayed();
      await openConsented(browser);
      await browser.$("main article").waitForDisplayed();
    },
  });

  // Moves the real pointer onto the middle of the element (away first, so the
  // engine sees it arrive), and waits for its tooltip. Nothing scrolls: a
  // scroll makes the engine look again at what is under the pointer. A page
  // still settling can move the element from under the pointer: then the
  // pointer comes again.
  async function pointAt(selector) {
    const { browser } = app;
    const box = await browser.execute((wanted) => {
      const element = document.querySelector(wanted);
      element.scrollIntoView({ block: "nearest" });
      const rect = element.getBoundingClientRect();
      return { x: Math.round(rect.left + rect.width / 2), y: Math.round(rect.top + rect.height / 2) };
    }, selector);
    const border = ((await windowFacts(windowId)).width - (await browser.execute(() => window.innerWidth))) / 2;
    const [left, top] = await windowOrigin(windowId);
    await sh("xdotool", ["mousemove", String(left + border + box.x - 30), String(top + border + box.y)]);
    await sh("xdotool", ["mousemove", String(left + border + box.x), String(top + border + box.y)]);
  }
  async function rest(selector) {
    let pointed = 0;
    await waitFor(async () => {
      if ((await shownTooltips()).length > 0) return true;
      if (Date.now() - pointed > 3000) {
        await pointAt(selector);
        pointed = Date.now();
      }
      return false;
    }, { what: `the tooltip of ${selector}`, timeout: 30_000 });
  }

  const MORE = 'main article:first-of-type button[aria-label="More actions"]';

  it("takes a tooltip away with its element, the pointer still", async () => {
    const { browser } = app;
    await storeAndReload(browser, { "vm.library.v1": JSON.stringify({ history: [{ id: "demo-1", at: 1 }] }) });
    await goTo(browser, "#/library?tab=history");
    await browser.$("button=Clear history").click();
    await browser.$("button=Click again to confirm").click();
    // The undo toast goes by itself after a while: the pointer rests on its close button meanwhile.
    await rest('[role="status"] button[aria-label="Close"]');
    await browser.$('[role="status"] button[aria-label="Close"]').waitForExist({ reverse: true, timeout: 20_000 });
    await waitForNoTooltip("once the toast is gone");
  });

  it("shows no tooltip over the menu its button opened", async () => {
    const { browser } = app;
    await goTo(browser, "#/");
    await browser.$("main article").waitForDisplayed();
    await rest(MORE);
    // Opened through the engine alone: the toolkit does not see this press,
    // so it cannot hide the tooltip on it, as it does not when the pointer
    // moves on between the press and the menu's opening.
    await browser.$(MORE).click();
    await browser.$('[role="menu"]').waitForDisplayed();
    await waitForNoTooltip("over the open menu");
    assert.equal(await browser.$('[role="menu"]').isDisplayed(), true);
    await browser.keys("Escape");
    await browser.$('[role="menu"]').waitForExist({ reverse: true });
  });
});
