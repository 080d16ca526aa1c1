// Dragging an element marked data-shell-drag-region (or anything inside it
// that is not a control) moves the window.
(() => {
  const INTERACTIVE = "button, a, input, textarea, select, label, [contenteditable], [role=button]";
  window.addEventListener("mousedown", (event) => {
    if (event.button !== 0 || !(event.target instanceof Element)) return;
    const region = event.target.closest("[data-shell-drag-region]");
    if (!region || region.getAttribute("data-shell-drag-region") === "false") return;
    const control = event.target.closest(INTERACTIVE);
    if (control && region.contains(control)) return;
    event.preventDefault();
    fetch("ipc://localhost/window.start_dragging", {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: "{}",
    }).catch(() => undefined);
  });
})();
