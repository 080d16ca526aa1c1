import { describe, expect, it } from "vitest";
import { isEditableTarget } from "../../kit/isEditableTarget";
import { shortcutFor, type ShortcutKey } from "./shortcuts";

const press = (key: string, mods: Partial<Omit<ShortcutKey, "key">> = {}): ShortcutKey => ({
  key,
  metaKey: false,
  ctrlKey: false,
  shiftKey: false,
  ...mods,
});

describe("shortcutFor", () => {
  it.each([
    ["Cmd+K", press("k", { metaKey: true }), false, "search"],
    ["Ctrl+K", press("k", { ctrlKey: true }), false, "search"],
    ["Cmd+K with Caps Lock", press("K", { metaKey: true }), false, "search"],
    ["Cmd+K inside a field", press("k", { metaKey: true }), true, "search"],
    ["/", press("/"), false, "search"],
    ["/ inside a field", press("/"), true, null],
    ["Cmd+/", press("/", { metaKey: true }), false, null],
    ["plain k", press("k"), false, null],
    ["Cmd+,", press(",", { metaKey: true }), false, "settings"],
    ["Ctrl+, inside a field", press(",", { ctrlKey: true }), true, "settings"],
    ["plain ,", press(","), false, null],
    ["Cmd+Z", press("z", { metaKey: true }), false, "undo"],
    ["Ctrl+Z", press("z", { ctrlKey: true }), false, "undo"],
    ["Cmd+Z inside a field", press("z", { metaKey: true }), true, null],
    ["Cmd+Shift+Z", press("Z", { metaKey: true, shiftKey: true }), false, null],
    ["plain z", press("z"), false, null],
  ] as const)("%s → %s", (_name, key, editable, want) => {
    expect(shortcutFor(key, editable)).toBe(want);
  });
});

describe("isEditableTarget", () => {
  const element = (html: string) => {
    const host = document.createElement("div");
    host.innerHTML = html;
    return host.firstElementChild!;
  };

  it.each<[string, () => EventTarget | null, boolean]>([
    ["an input", () => element("<input>"), true],
    ["a text area", () => element("<textarea></textarea>"), true],
    ["a select", () => element("<select></select>"), true],
    ["a button", () => element("<button></button>"), false],
    ["a link", () => element('<a href="#/x">x</a>'), false],
    ["a plain element", () => element("<div></div>"), false],
    ["the window", () => window, false],
    ["nothing", () => null, false],
  ])("%s: %s", (_name, target, want) => {
    expect(isEditableTarget(target())).toBe(want);
  });

  it("counts a content-editable element as editable", () => {
    const editor = element('<div contenteditable="true"></div>');
    // jsdom does not compute isContentEditable; the browser does.
    Object.defineProperty(editor, "isContentEditable", { value: true });
    expect(isEditableTarget(editor)).toBe(true);
  });
});
