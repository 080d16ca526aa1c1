// The player's public face: the one module other folders import.
import { lazy } from "react";

export { ClickOverlay, type ClickOverlayProps } from "./host/ClickOverlay";
export {
  currentPosition,
  getPlayerState,
  loadVideo,
  postPlayerCommand,
  seekAndPlay,
  usePlayerState,
  type PlayerState,
} from "./core/playerState";
export type { PlayerVideo } from "./core/playerVideo";
export { readPlaybackRate } from "./core/playbackRate";
export { canFloat, useFloatVideoId } from "./float/floatController";

// The host is a chunk of its own, fetched while the layout first renders and
// never waited for: nothing plays before a watch page (itself loaded on
// demand) asks for a video.
export const PlayerHost = /* @__PURE__ */ lazy(() =>
  import("./host/PlayerHost").then((module) => ({ default: module.PlayerHost })),
);

// The watch page loads on demand, in a chunk of its own.
export const WatchPageRoute = /* @__PURE__ */ lazy(() =>
  import("./watch/WatchPage").then((module) => ({ default: module.WatchPageRoute })),
);

// The live pages load on demand, each in a chunk of its own; hls.js is a
// chunk of its own again, loaded when the TV first plays.
export const LivePage = /* @__PURE__ */ lazy(() => import("./live/LivePage").then((module) => ({ default: module.LivePage })));
export const LiveTvPage = /* @__PURE__ */ lazy(() => import("./live/LiveTvPage").then((module) => ({ default: module.LiveTvPage })));
