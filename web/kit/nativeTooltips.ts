// WebKitGTK (2.50) shows an element's `title` as a native tooltip, and looks
// again at what lies under the pointer only when the pointer moves or a
// scroll passes under it. An element that goes away or loses its title under
// a resting pointer (an undo toast that times out, a menu button whose menu
// opens) leaves its tooltip on screen over whatever comes next. Here a
// one-pixel scroll of an empty layer over the whole window makes the engine
// look again whenever that happens. tests/desktop/tooltips.test.mjs shows the
// fault without it; when a newer WebKitGTK passes that test without it, it
// can go.

/**
 * Calls `gone` when the element whose title the pointer rests on (the last
 * one a pointer entered) leaves the page or loses its title. Answers the
 * remover.
 */
export function watchHoveredTitle(gone: () => void): () => void {
  let titled: Element | null = null;
  const observer = new MutationObserver(() => {
    if (!titled || (titled.isConnected && titled.hasAttribute("title"))) return;
    titled = null;
    observer.disconnect();
    gone();
  });
  const onPointerOver = (event: Event) => {
    const next = event.target instanceof Element ? event.target.closest("[title]") : null;
    if (next === titled) return;
    titled = next;
    observer.disconnect();
    // Only while a tooltip may show is the page watched.
    if (titled) observer.observe(document.body, { subtree: true, childList: true, attributes: true, attributeFilter: ["title"] });
  };
  document.addEventListener("pointerover", onPointerOver, true);
  return () => {
    document.removeEventListener("pointerover", onPointerOver, true);
    observer.disconnect();
  };
}

/** Keeps the engine's tooltips in step with the page (see above). */
export function keepNativeTooltipsCurrent(): void {
  const layer = document.createElement("div");
  layer.setAttribute("aria-hidden", "true");
  layer.style.cssText = "position: fixed; inset: 0; z-index: -1; overflow: hidden; pointer-events: none";
  const content = document.createElement("div");
  content.style.height = "calc(100% + 1px)";
  layer.append(content);
  document.body.append(layer);
  const lookAgain = () => {
    layer.scrollTop = 1;
    layer.scrollTop = 0;
  };
  // While a button is held the engine does not look (a press that opens a
  // menu takes its button's title away): then it looks once it is let go.
  let pressed = false;
  let pending = false;
  document.addEventListener("pointerdown", () => (pressed = true), true);
  const released = () => {
    pressed = false;
    if (!pending) return;
    pending = false;
    setTimeout(lookAgain);
  };
  document.addEventListener("pointerup", released, true);
  document.addEventListener("pointercancel", released, true);
  watchHoveredTitle(() => {
    if (pressed) pending = true;
    else lookAgain();
  });
}
