import { afterEach, describe, expect, it, vi } from "vitest";
import { watchHoveredTitle } from "./nativeTooltips";

const hover = (element: Element) => element.dispatchEvent(new MouseEvent("pointerover", { bubbles: true }));
// Mutation records arrive after the change, at the end of the task's microtasks.
const settled = () => new Promise((resolve) => setTimeout(resolve));

let stop: () => void = () => undefined;
afterEach(() => {
  stop();
  document.body.replaceChildren();
});

function page(html: string) {
  document.body.innerHTML = html;
  const gone = vi.fn();
  stop = watchHoveredTitle(gone);
  return { gone, find: (selector: string) => document.querySelector(selector)! };
}

describe("watchHoveredTitle", () => {
  it("tells once when the titled element under the pointer goes away", async () => {
    const { gone, find } = page('<div id="toast"><button title="Close"><svg><path></path></svg></button></div><main></main>');
    hover(find("path"));
    find("main").append(document.createElement("p"));
    await settled();
    expect(gone).not.toHaveBeenCalled();
    find("#toast").remove();
    await settled();
    expect(gone).toHaveBeenCalledTimes(1);
    document.body.append(document.createElement("p"));
    await settled();
    expect(gone).toHaveBeenCalledTimes(1);
  });

  it("tells when it loses its title, not when another element changes", async () => {
    const { gone, find } = page('<button id="menu" title="More actions"></button><button id="other" title="Other"></button>');
    hover(find("#menu"));
    find("#other").removeAttribute("title");
    await settled();
    expect(gone).not.toHaveBeenCalled();
    find("#menu").removeAttribute("title");
    await settled();
    expect(gone).toHaveBeenCalledTimes(1);
  });

  it("minds only the element last under the pointer, and nothing while that has no title", async () => {
    const { gone, find } = page('<button id="first" title="First"></button><p id="plain">Text</p>');
    hover(find("#first"));
    hover(find("#plain"));
    find("#first").remove();
    find("#plain").remove();
    await settled();
    expect(gone).not.toHaveBeenCalled();
  });
});
