// Window drag regions. The shell moves the window when the primary button is
// pressed on an element carrying this attribute, unless the press lands on a
// control inside it (button, link, field, label); the value "false" opts a
// nested element out.
export const DRAG_REGION_ATTRIBUTE = "data-shell-drag-region";

/** Spread onto an element to make it a drag region. */
export const dragRegion = { [DRAG_REGION_ATTRIBUTE]: "" } as const;
