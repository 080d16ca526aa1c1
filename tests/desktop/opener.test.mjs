// The opener service of the real program, against a real default-handler
// lookup (a recording handler registered in a throw-away home).
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { findWindow, invoke, programForSuite, realClick, sh, waitFor } from "./harness.mjs";

describe("opener", () => {
  const app = programForSuite();
  let sentinels = 0;

  // Opens an address the service accepts and waits for it at the handler:
  // whatever was going to be opened before it has been by then.
  async function openedAfterSentinel() {
    const url = `https://example.org/sentinel-${++sentinels}`;
    assert.deepEqual(await invoke(app.browser, "opener.open_url", { url }), { ok: true, value: null });
    await waitFor(() => app.home.opened().includes(url), { what: url });
    return app.home.opened().filter((u) => !u.includes("/sentinel-"));
  }


  it("opens web, mail and telephone addresses with the default handler", async () => {
    for (const url of ["https://www.youtube.com/watch?v=dQw4w9WgXcQ", "http://example.org/plain",
                       "mailto:team@example.org", "tel:+380441234567"]) {
      assert.deepEqual(await invoke(app.browser, "opener.open_url", { url }), { ok: true, value: null }, url);
      await waitFor(() => app.home.opened().includes(url), { what: `${url} at the handler` });
    }
  });

  it("refuses addresses outside its scope", async () => {
    for (const url of ["file:///etc/passwd", "ftp://example.org/file", "javascript:alert(1)", "not an address"]) {
      const answer = await invoke(app.browser, "opener.open_url", { url });
      assert.equal(answer.ok, false, url);
      assert.match(answer.error, /not allowed|not an address/, url);
    }
    const opened = await openedAfterSentinel();
    assert.ok(!opened.some((u) => u.startsWith("file:") || u.startsWith("ftp:")), opened.join(", "));
  });

  it("hands page-opened web windows to the default handler and opens no window", async () => {
    const before = (await openedAfterSentinel()).length;
    // Real clicks: a page may open windows only from a user's gesture.
    await app.browser.execute(() => {
      window.__openResults = [];
      let row = 0;
      const add = (element) => {
        element.style.cssText = `position:fixed;left:300px;top:${100 + 40 * row++}px;width:200px;height:30px;z-index:99999`;
        document.body.append(element);
      };
      for (const [id, url] of [["open-web", "https://example.org/by-window-open"],
                               ["open-mail", "mailto:nobody@example.org"],
                               ["open-blank", "about:blank"]]) {
        const button = document.createElement("button");
        button.id = id;
        button.textContent = id;
        button.onclick = () => window.__openResults.push(window.open(url) === null);
        add(button);
      }
      const link = document.createElement("a");
      link.id = "blank-link";
      link.href = "https://example.org/by-blank-link";
      link.target = "_blank";
      link.textContent = "link";
      add(link);
    });
    for (const id of ["open-web", "open-mail", "open-blank", "blank-link"]) await realClick(app.browser, "main", `#${id}`);
    await waitFor(() => app.home.opened().includes("https://example.org/by-blank-link"), { what: "the _blank link" });
    const opened = await openedAfterSentinel();
    assert.deepEqual(await app.browser.execute(() => window.__openResults), [true, true, true],
      "window.open gives the page no window");
    assert.deepEqual(opened.slice(before).sort(),
      ["https://example.org/by-blank-link", "https://example.org/by-window-open"]);
    const toplevels = (await sh("xdotool", ["search", "--onlyvisible", "--name", "."])).split("\n").filter(Boolean);
    assert.deepEqual(toplevels, [await findWindow("main")], "only window main is on screen");
  });
});
