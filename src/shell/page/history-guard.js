// The window's history moves back or forth only at its own page's word or
// its user's. The page's own moves go through the shell; every move is held
// from the page's listeners until the shell says whether to keep it (a move
// that a frame's script made is undone, unseen).
(() => {
  const ASK = "__shell_history_go";
  const VERDICT = "__shell_history";
  const nativeGo = History.prototype.go;
  const ask = (steps) => document.dispatchEvent(new CustomEvent(ASK, { detail: steps }));
  const stepsOf = (delta) => Math.trunc(Number(delta)) || 0;
  History.prototype.go = function go(delta) {
    const steps = stepsOf(delta);
    if (this !== window.history || steps === 0) return nativeGo.call(this, delta);
    ask(steps);
  };
  History.prototype.back = function back() {
    if (this !== window.history) return nativeGo.call(this, -1);
    ask(-1);
  };
  History.prototype.forward = function forward() {
    if (this !== window.history) return nativeGo.call(this, 1);
    ask(1);
  };

  const held = [];
  // The last word, for a hashchange that comes after it.
  let decided = null;
  const deliver = (move) =>
    window.dispatchEvent(
      move.type === "popstate"
        ? new PopStateEvent("popstate", { state: move.state })
        : new HashChangeEvent("hashchange", { oldURL: move.oldURL, newURL: move.newURL }),
    );
  const hold = (event) => {
    if (!event.isTrusted) return;
    event.stopImmediatePropagation();
    const move = { type: event.type, state: event.state, oldURL: event.oldURL, newURL: event.newURL, url: location.href };
    if (event.type === "popstate") {
      decided = null;
    } else if (decided && decided.url === move.url) {
      if (decided.keep) deliver(move);
      return;
    }
    held.push(move);
  };
  window.addEventListener("popstate", hold, true);
  window.addEventListener("hashchange", hold, true);
  window.addEventListener(VERDICT, (event) => {
    const { keep, url } = event.detail;
    decided = { keep, url };
    for (let i = 0; i < held.length; ) {
      if (held[i].url !== url) {
        i++;
        continue;
      }
      const [move] = held.splice(i, 1);
      if (keep) deliver(move);
    }
  });
})();
