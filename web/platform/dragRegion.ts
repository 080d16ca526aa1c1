// The shell's drag-region attribute: pressing the mouse on an element that
// carries it (or on anything inside it that is not a control) moves the
// window. `data-shell-drag-region="false"` opts a descendant out.
export const DRAG_REGION_ATTRIBUTE = "data-shell-drag-region";

/** Props that mark an element as a drag region of its window. */
export const dragRegion = { [DRAG_REGION_ATTRIBUTE]: "" } as const;
