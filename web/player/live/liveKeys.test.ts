// The TV page's key rules and where a resumed stream starts.
import { describe, expect, it } from "vitest";
import { resumePosition, spaceToggles } from "./attachLiveStream";
import { fullscreenKey } from "./useTvFullscreen";

function ranges(...spans: Array<[number, number]>): TimeRanges {
  return {
    length: spans.length,
    start: (i: number) => spans[i]![0],
    end: (i: number) => spans[i]![1],
  };
}

describe("resumePosition", () => {
  it.each<[string, number, number | null, TimeRanges, number | null]>([
    ["hls.js's sync position well ahead", 10, 70, ranges([0, 75]), 70],
    ["the seekable end less 3 s without a sync position", 10, null, ranges([0, 20], [40, 73]), 70],
    ["an edge just 1 s ahead stays", 69, 70, ranges([0, 75]), null],
    ["an edge a little more than 1 s ahead", 68.9, 70, ranges([0, 75]), 70],
    ["an edge behind the position stays", 80, 70, ranges([0, 85]), null],
    ["nothing seekable and no sync position", 10, null, ranges(), null],
  ])("%s", (_name, current, sync, seekable, want) => {
    expect(resumePosition(current, sync, seekable)).toBe(want);
  });
});

function keyEvent(code: string, target: EventTarget | null, mods: Partial<Record<"ctrlKey" | "metaKey" | "altKey", boolean>> = {}) {
  return { code, target, ctrlKey: false, metaKey: false, altKey: false, ...mods };
}

const element = (html: string) => {
  const host = document.createElement("div");
  host.innerHTML = html;
  return host.firstElementChild!;
};

// jsdom does not compute isContentEditable; the browser does.
const editor = () => {
  const node = element("<div contenteditable='true'></div>");
  Object.defineProperty(node, "isContentEditable", { value: true });
  return node;
};

describe("spaceToggles", () => {
  const video = document.createElement("video");
  it.each<[string, ReturnType<typeof keyEvent>, boolean]>([
    ["Space on the page", keyEvent("Space", document.body), true],
    ["Space on a plain element", keyEvent("Space", element("<div>text</div>")), true],
    ["Space on the video itself: its controls take it", keyEvent("Space", video), false],
    ["Space in a text field", keyEvent("Space", element("<input>")), false],
    ["Space in a text area", keyEvent("Space", element("<textarea></textarea>")), false],
    ["Space in a select", keyEvent("Space", element("<select></select>")), false],
    ["Space in editable text", keyEvent("Space", editor()), false],
    ["Space on a button", keyEvent("Space", element("<button>Go</button>")), false],
    ["Space on a link", keyEvent("Space", element("<a href='#/'>Home</a>")), false],
    ["Ctrl+Space", keyEvent("Space", document.body, { ctrlKey: true }), false],
    ["Cmd+Space", keyEvent("Space", document.body, { metaKey: true }), false],
    ["Alt+Space", keyEvent("Space", document.body, { altKey: true }), false],
    ["another key", keyEvent("KeyK", document.body), false],
  ])("%s", (_name, event, want) => {
    expect(spaceToggles(event, video)).toBe(want);
  });
});

describe("fullscreenKey", () => {
  it.each<[string, ReturnType<typeof keyEvent>, ReturnType<typeof fullscreenKey>]>([
    ["F toggles", keyEvent("KeyF", document.body), "toggle"],
    ["F on a button toggles too", keyEvent("KeyF", element("<button>Go</button>")), "toggle"],
    ["Escape leaves", keyEvent("Escape", document.body), "leave"],
    ["F typed in a text field", keyEvent("KeyF", element("<input>")), null],
    ["Escape in a select", keyEvent("Escape", element("<select></select>")), null],
    ["F in editable text", keyEvent("KeyF", editor()), null],
    ["Ctrl+F", keyEvent("KeyF", document.body, { ctrlKey: true }), null],
    ["Cmd+F", keyEvent("KeyF", document.body, { metaKey: true }), null],
    ["Alt+Escape", keyEvent("Escape", document.body, { altKey: true }), null],
    ["another key", keyEvent("KeyG", document.body), null],
  ])("%s", (_name, event, want) => {
    expect(fullscreenKey(event)).toBe(want);
  });
});
