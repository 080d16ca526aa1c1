/** The element that scrolls page content; feeds and the player frame measure against it. */
export const APP_SCROLLER_ID = "app-scroller";

/** The top bar's search field. */
export const GLOBAL_SEARCH_ID = "global-search";
