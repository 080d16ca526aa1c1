import { useLayoutEffect } from "react";
import { useLocation } from "react-router";
import { APP_SCROLLER_ID } from "../../kit/ids";

/** Every new page starts at the top: no smooth scrolling, no restored positions. */
export function useScrollToTop(): void {
  const { pathname, search } = useLocation();
  useLayoutEffect(() => {
    const scroller = document.getElementById(APP_SCROLLER_ID);
    if (scroller) scroller.scrollTop = 0;
  }, [pathname, search]);
}
