import { describe, expect, it } from "vitest";
import { clearStored, readStoredText } from "../../kit/storage";
import { autoplayAllowed, setAutoplay } from "./autoplayState";

describe("autoplay switch", () => {
  it("is stored, and clearing local data switches it off in memory too", () => {
    setAutoplay(true);
    expect(readStoredText("autoplayNext")).toBe("1");
    expect(autoplayAllowed()).toBe(true);
    clearStored();
    expect(autoplayAllowed()).toBe(false);
    expect(readStoredText("autoplayNext")).toBeNull();
  });
});
