// The watch route's element outlives the pages it shows, one per video id.
// A slot that goes while the route is still shown went because another
// video's page replaced its own: not a page left while playing.
import { createContext } from "react";

/** Whether the watch route is still shown; never outside it. */
export const WatchRouteShown = createContext<() => boolean>(() => false);
