// The product's own layout in the real window, on the built-in demo
// catalogue: the consent screen, the frame behind it, its drag regions, and
// room for the window buttons that the host draws over the page's top-left
// corner.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import {
  PRODUCT_BINARY, dragWindow, findWindow, openConsented, programForSuite, sh, textsOf, waitFor, windowFacts, windowOrigin,
} from "./harness.mjs";

// The host's window buttons: three of 12 px, 8 px apart, their left edge at
// x 20 and their middle at y 28 of the page.
const WINDOW_BUTTONS = { left: 20, right: 72, top: 22, bottom: 34 };

const showsHeading = (browser, title) =>
  waitFor(async () => (await textsOf(browser, "main h1")).includes(title), { what: `the page "${title}"` });

// Rectangles of the page's elements by selector, in page pixels.
function rects(browser, selectors) {
  return browser.execute((wanted) => {
    const found = {};
    for (const [name, selector] of Object.entries(wanted)) {
      const element = document.querySelector(selector);
      const box = element?.getBoundingClientRect();
      found[name] = box ? { left: box.left, right: box.right, top: box.top, bottom: box.bottom } : null;
    }
    return found;
  }, selectors);
}

// The page's images by source, with the width each decoded to (0: not shown).
const imageWidths = (browser) =>
  browser.execute(() => Object.fromEntries([...document.images].map((image) => [image.getAttribute("src"), image.naturalWidth])));

async function imagesLoaded(browser, sources) {
  const widths = await waitFor(async () => {
    const seen = await imageWidths(browser);
    return sources.every((source) => seen[source] > 0) && seen;
  }, { what: `the images ${sources.join(", ")}` }).catch(async () => imageWidths(browser));
  for (const source of sources) assert.ok(widths[source] > 0, `${source}: ${JSON.stringify(widths)}`);
}

describe("layout of the program", () => {
  let windowId;
  // A system language the program has no texts for: its pages are in English.
  const app = programForSuite({
    binary: PRODUCT_BINARY,
    env: { LANGUAGE: "", LC_ALL: "C.UTF-8" },
    async ready() {
      windowId = await waitFor(() => findWindow("main"), { what: "window main" });
    },
  });

  it("shows the consent screen, then the sidebar, top bar and home page after its button, with the app's own images", async () => {
    const { browser } = app;
    const title = await browser.$("h1");
    await title.waitForDisplayed();
    assert.equal(await title.getText(), "Before you start");
    assert.equal(await browser.$("aside").isExisting(), false, "no layout before consent");
    await imagesLoaded(browser, ["/logo.png"]);

    await browser.$("button=Agree and continue").click();
    await browser.$("main article").waitForDisplayed();
    const stored = await browser.execute(() => localStorage.getItem("vm.consent.v1"));
    assert.equal(JSON.parse(stored).version, "2026-11-25");

    assert.deepEqual(await textsOf(browser, "main h1"), ["Home"]);
    assert.deepEqual(await textsOf(browser, 'nav[aria-label="Main navigation"] a'),
      ["Home", "New videos", "Live streams", "Categories", "Topics", "Channels", "Speakers", "Random video", "My library"]);
    assert.equal((await textsOf(browser, "main section h2"))[0], "New videos");
    assert.ok((await textsOf(browser, "main section:first-of-type article h3")).length > 3, "the first shelf has demo cards");
    await imagesLoaded(browser, ["/logo.png", "/developed-with-youtube-dark.png"]);

    const box = await rects(browser, {
      sidebar: "aside",
      topBar: "#app-scroller > [data-shell-drag-region]",
      search: "#global-search",
      main: "main",
    });
    assert.deepEqual([box.sidebar.left, box.sidebar.top, box.sidebar.right, box.sidebar.bottom], [0, 0, 240, 800]);
    assert.deepEqual([box.topBar.left, box.topBar.top, box.topBar.right, box.topBar.bottom], [240, 0, 1240, 52]);
    assert.ok(box.search.left > box.topBar.left && box.search.right < box.topBar.right && box.search.bottom <= 52);
    assert.ok(box.main.top >= 52 && box.main.left >= 240, JSON.stringify(box.main));
  });

  it("moves the window when the top bar or the sidebar head is dragged, not from the search field in it", async () => {
    const { browser } = app;
    await openConsented(browser);
    const facts = await windowFacts(windowId);
    const innerWidth = await browser.execute(() => window.innerWidth);
    // The window's resize border lies around the page on every side.
    const border = (facts.width - innerWidth) / 2;
    const points = await browser.execute(() => {
      const bar = document.querySelector("#app-scroller > [data-shell-drag-region]");
      const head = document.querySelector("aside > [data-shell-drag-region]");
      const forward = bar.querySelectorAll("button")[1].getBoundingClientRect();
      const search = document.getElementById("global-search").getBoundingClientRect();
      const at = (x, y) => {
        // The point and a margin around it must land on the region itself.
        const clear = [-6, 0, 6].every((dx) => [-6, 0, 6].every((dy) => {
          const hit = document.elementFromPoint(x + dx, y + dy);
          return hit === bar || hit === head;
        }));
        return { x: Math.round(x), y: Math.round(y), clear };
      };
      return {
        topBar: at((forward.right + search.left) / 2, 26),
        sidebarHead: at(130, 26),
        search: { x: Math.round(search.left + 40), y: Math.round((search.top + search.bottom) / 2), clear: false },
      };
    });
    assert.ok(points.topBar.clear && points.sidebarHead.clear, JSON.stringify(points));

    const start = await windowOrigin(windowId);
    assert.equal(await dragWindow(browser, windowId, border + points.search.x, border + points.search.y), false,
      "a press on the search field does not drag");
    assert.deepEqual(await windowOrigin(windowId), start);
    assert.equal(await browser.execute(() => document.activeElement?.id), "global-search");

    for (const where of ["topBar", "sidebarHead"]) {
      const before = await windowOrigin(windowId);
      assert.equal(await dragWindow(browser, windowId, border + points[where].x, border + points[where].y), true, where);
      const moved = await waitFor(async () => {
        const now = await windowOrigin(windowId);
        return now[0] !== before[0] && now;
      }, { what: `the window to move from ${where}` });
      assert.ok(moved[0] > before[0] && moved[1] > before[1], `${where}: ${before} -> ${moved}`);
    }
  });

  it("keeps the top bar's buttons clear of the window buttons in a narrow window", async () => {
    const { browser } = app;
    await openConsented(browser);
    await browser.$("aside").$("a=Categories").click();
    await showsHeading(browser, "Categories");
    await sh("xdotool", ["windowsize", windowId, "740", "600"]);
    await waitFor(() => browser.execute(() => window.innerWidth < 800), { what: "the narrow window" });
    await browser.$("aside").waitForDisplayed({ reverse: true });

    const controls = await browser.execute(() =>
      [...document.querySelectorAll("#app-scroller > [data-shell-drag-region] :is(button, a, input)")].map((element) => {
        const box = element.getBoundingClientRect();
        return { label: element.getAttribute("aria-label") ?? element.id, left: box.left, top: box.top, bottom: box.bottom };
      }));
    for (const control of controls) {
      const beside = control.left > WINDOW_BUTTONS.right;
      const below = control.top > WINDOW_BUTTONS.bottom;
      assert.ok(beside || below, `${control.label} at ${control.left}, ${control.top}`);
    }

    // A click in the middle of "back" reaches the page, not a window button.
    const border = ((await windowFacts(windowId)).width - (await browser.execute(() => window.innerWidth))) / 2;
    const back = await rects(browser, { button: '[aria-label="Back"]' });
    const [left, top] = await windowOrigin(windowId);
    const x = left + border + Math.round((back.button.left + back.button.right) / 2);
    const y = top + border + Math.round((back.button.top + back.button.bottom) / 2);
    await sh("xdotool", ["mousemove", String(x), String(y), "click", "1"]);
    await showsHeading(browser, "Home");
    const facts = await windowFacts(windowId);
    assert.equal(facts.viewable, true);
    assert.equal(facts.maximized, false);
  });
});
