// The two looks the chips share.
export const CHIP_ON = "border-transparent bg-accent-soft text-accent";
export const CHIP_OFF = "border-line text-fg-2 hover:bg-surface-2 hover:text-fg";
