// Where the in-page frame goes: over the slot's rectangle on screen, with
// the part that has scrolled under the sticky top bar clipped away.

/** The sticky top bar's height. */
export const TOP_BAR_HEIGHT = 52;

export interface SlotPlacement {
  top: number;
  left: number;
  width: number;
  height: number;
  /** The clip path, or "none". */
  clipPath: string;
  /** Equal keys mean nothing needs restyling. */
  key: string;
}

export function slotPlacement(
  slot: { top: number; left: number; width: number; height: number },
  scrollerTop: number,
): SlotPlacement {
  const visibleTop = scrollerTop + TOP_BAR_HEIGHT;
  const hidden = Math.max(0, visibleTop - slot.top);
  const { top, left, width, height } = slot;
  return {
    top,
    left,
    width,
    height,
    clipPath: hidden > 0 ? `inset(${Math.min(hidden, height)}px 0 0 0 round 0 0 16px 16px)` : "none",
    key: `${top}|${left}|${width}|${height}|${hidden}`,
  };
}
