// The player's public face: the one module other folders import.
import { lazy } from "react";

// The live pages load on demand, each in a chunk of its own; hls.js is a
// chunk of its own again, loaded when the TV first plays.
export const LivePage = /* @__PURE__ */ lazy(() => import("./live/LivePage").then((module) => ({ default: module.LivePage })));
export const LiveTvPage = /* @__PURE__ */ lazy(() => import("./live/LiveTvPage").then((module) => ({ default: module.LiveTvPage })));
