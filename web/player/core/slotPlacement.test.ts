// @vitest-environment node
import { describe, expect, it } from "vitest";
import { slotPlacement } from "./slotPlacement";

const slot = { top: 100, left: 40, width: 800, height: 450 };

describe("slotPlacement", () => {
  it.each([
    ["below the top bar: no clip", 0, { ...slot }, "none", "100|40|800|450|0"],
    ["12 px under the top bar", 0, { ...slot, top: 40 }, "inset(12px 0 0 0 round 0 0 16px 16px)", "40|40|800|450|12"],
    ["the scroller lower in the window", 30, { ...slot, top: 70 }, "inset(12px 0 0 0 round 0 0 16px 16px)", "70|40|800|450|12"],
    ["scrolled out entirely: the clip stops at the height", 0, { ...slot, top: -600 }, "inset(450px 0 0 0 round 0 0 16px 16px)", "-600|40|800|450|652"],
  ])("%s", (_name, scrollerTop, rect, clipPath, key) => {
    const placement = slotPlacement(rect, scrollerTop);
    expect(placement).toEqual({ ...rect, clipPath, key });
  });
});
