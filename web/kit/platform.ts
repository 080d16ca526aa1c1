// Where the page runs, fixed once when the script loads.
import { shellBridge } from "../platform/bridge";

/** The page runs inside the desktop host (the shell's bridge object is present). */
export const isDesktop: boolean = typeof window !== "undefined" && shellBridge() !== undefined;

export const isMac: boolean = typeof navigator !== "undefined" && /mac/i.test(navigator.userAgent);

/**
 * Pages leave room for the window buttons of the overlay title bar when this
 * holds. The desktop host draws those buttons over the page's top-left corner
 * on every system, not only on a Mac, so running in it is enough.
 */
export const isMacDesktop: boolean = isDesktop;
