// Run in the shell's own world of a window's top frame, which no script of
// a frame (nor of the page) can reach: hands the page's own history moves to
// the shell.
document.addEventListener("__shell_history_go", (event) => {
  window.webkit.messageHandlers.shellHistoryGo.postMessage(event.detail);
});
