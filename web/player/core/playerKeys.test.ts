import { describe, expect, it } from "vitest";
import { isSpaceOnControl, playerKeyAction, type PlayerKey } from "./playerKeys";

const key = (code: string, modifiers: Partial<PlayerKey> = {}): PlayerKey => ({
  code,
  shiftKey: false,
  ctrlKey: false,
  metaKey: false,
  altKey: false,
  ...modifiers,
});
const page = { fullscreen: false, rateKeys: true };

describe("playerKeyAction", () => {
  it.each([
    ["Space", key("Space"), { kind: "command", cmd: "toggle" }],
    ["K", key("KeyK"), { kind: "command", cmd: "toggle" }],
    ["ArrowLeft", key("ArrowLeft"), { kind: "seekBy", delta: -5 }],
    ["ArrowRight", key("ArrowRight"), { kind: "seekBy", delta: 5 }],
    ["J", key("KeyJ"), { kind: "seekBy", delta: -10 }],
    ["L", key("KeyL"), { kind: "seekBy", delta: 10 }],
    ["M", key("KeyM"), { kind: "command", cmd: "toggleMute" }],
    ["F", key("KeyF"), { kind: "toggleFullscreen" }],
    ["Shift + Period", key("Period", { shiftKey: true }), { kind: "rateBy", step: 1 }],
    ["Shift + Comma", key("Comma", { shiftKey: true }), { kind: "rateBy", step: -1 }],
    ["Escape outside fullscreen", key("Escape"), null],
    ["Period without Shift", key("Period"), null],
    ["Shift + K", key("KeyK", { shiftKey: true }), null],
    ["Shift + Space", key("Space", { shiftKey: true }), null],
    ["Ctrl + K", key("KeyK", { ctrlKey: true }), null],
    ["Meta + F", key("KeyF", { metaKey: true }), null],
    ["Alt + ArrowLeft", key("ArrowLeft", { altKey: true }), null],
    ["Ctrl + Shift + Period", key("Period", { ctrlKey: true, shiftKey: true }), null],
    ["a key of no one's", key("KeyQ"), null],
  ])("%s", (_name, pressed, action) => expect(playerKeyAction(pressed, page)).toEqual(action));

  it("leaves fullscreen on Escape only while fullscreen", () => {
    expect(playerKeyAction(key("Escape"), { ...page, fullscreen: true })).toEqual({ kind: "leaveFullscreen" });
  });

  it("has no rate keys where they are off, and keeps the rest", () => {
    const floating = { fullscreen: false, rateKeys: false };
    expect(playerKeyAction(key("Period", { shiftKey: true }), floating)).toBeNull();
    expect(playerKeyAction(key("Comma", { shiftKey: true }), floating)).toBeNull();
    expect(playerKeyAction(key("KeyJ"), floating)).toEqual({ kind: "seekBy", delta: -10 });
  });
});

describe("isSpaceOnControl", () => {
  it.each([
    ["Space on a button", "Space", "button", true],
    ["Space on a link", "Space", "a", true],
    ["Space on a div", "Space", "div", false],
    ["K on a button", "KeyK", "button", false],
  ])("%s", (_name, code, tag, expected) => {
    expect(isSpaceOnControl(code, document.createElement(tag))).toBe(expected);
  });
});
