// The page side of the shell (web/platform) as one script that a desktop
// test puts into the real program's page: window.platform.
import * as app from "../../web/platform/app";
import * as bridge from "../../web/platform/bridge";
import * as events from "../../web/platform/events";
import * as shellWindow from "../../web/platform/window";

Object.assign(window, { platform: { app, bridge, events, shellWindow } });
