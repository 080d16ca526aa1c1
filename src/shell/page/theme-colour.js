// Runs in the shell's own script world, in the top frame only: tells the
// shell the colour the page names as its theme colour
// (<meta name="theme-color">) whenever it changes. WebKitGTK 2.50 reports
// the theme colour itself only while it composites; without accelerated
// compositing its theme-color property stays unset.
(() => {
  const handler = window.webkit.messageHandlers.shellThemeColour;
  let last = null;
  const report = () => {
    const meta = document.head && document.head.querySelector('meta[name="theme-color"]');
    const colour = meta ? meta.content : "";
    if (colour === last) return;
    last = colour;
    handler.postMessage(colour);
  };
  // Only the head is watched, not every change of the page.
  const inHead = new MutationObserver(report);
  const watchHead = () => {
    if (!document.head) return false;
    inHead.observe(document.head, { subtree: true, childList: true, attributes: true, attributeFilter: ["name", "content"] });
    report();
    return true;
  };
  if (!watchHead()) {
    const untilHead = new MutationObserver(() => {
      if (watchHead()) untilHead.disconnect();
    });
    untilHead.observe(document, { subtree: true, childList: true });
  }
})();
