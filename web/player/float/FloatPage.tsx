// The page inside the floating window: a title bar to drag the window by and
// the player page in a frame, driven as the main window drives its own. It
// reports its position to the main window, hands the video back on request,
// obeys the sleep timer, and closes its own window.
import { X } from "lucide-react";
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useLocation } from "react-router";
import { serviceConfig } from "../../catalogue";
import { dragRegion } from "../../platform/dragRegion";
import { emit, listen, type Unlisten } from "../../platform/events";
import { currentWindow } from "../../platform/window";
import { isDesktop, isMac } from "../../kit/platform";
import { Button } from "../../kit/ui";
import { readPlaybackRate } from "../core/playbackRate";
import { isSpaceOnControl, playerKeyAction } from "../core/playerKeys";
import { playerPageUrl, readPlayerReport } from "../core/playerProtocol";
import type { PlayerCommandName } from "../core/playerState";
import { ClickOverlay } from "../host/ClickOverlay";
import { useFrameFocus } from "../host/useFrameFocus";
import { readFloatCommand } from "./floatCommand";
import type { FloatHandoff } from "./floatHandoff";
import { readFloatQuery } from "./floatQuery";

const PLAYING = 1;
const BUFFERING = 3;

/** Listens to each shell event for the page's life; registrations that end after it are removed at once. */
function useShellEvents(handlers: Record<string, (payload: unknown) => void>): void {
  useEffect(() => {
    if (!isDesktop) return;
    let gone = false;
    const removers: Unlisten[] = [];
    for (const [name, handler] of Object.entries(handlers)) {
      listen(name, ({ payload }) => handler(payload)).then(
        (remove) => (gone ? remove() : removers.push(remove)),
        () => undefined,
      );
    }
    return () => {
      gone = true;
      for (const remove of removers.splice(0)) remove();
    };
  }, [handlers]);
}

export function FloatPage() {
  const { t } = useTranslation();
  const { search } = useLocation();
  const { video, start, play } = useMemo(() => readFloatQuery(search), [search]);
  const frame = useRef<HTMLIFrameElement>(null);
  // What the player page last told: read by the hand-offs, not rendered.
  const report = useRef({ time: start, duration: 0, playing: false });
  const [playing, setPlaying] = useState(false);
  const [fullscreen, setFullscreen] = useState(false);
  const fullscreenRef = useRef(false);

  useEffect(() => {
    fullscreenRef.current = fullscreen;
  }, [fullscreen]);

  useEffect(() => {
    document.title = video.title;
  }, [video.title]);

  const post = useCallback((cmd: PlayerCommandName, fields: Record<string, number> = {}) => {
    const target = frame.current?.contentWindow;
    if (!target || serviceConfig.playerOrigin === "") return;
    target.postMessage({ ...fields, target: "vm-player", cmd }, serviceConfig.playerOrigin);
  }, []);

  const handoff = useCallback((): FloatHandoff => ({ video, ...report.current }), [video]);

  /** Sends the hand-off as `event`, then closes this window. */
  const leave = useCallback(
    async (event: "float:return" | "float:progress") => {
      if (!isDesktop) return;
      await emit(event, handoff()).catch(() => undefined);
      await currentWindow()
        .destroy()
        .catch(() => undefined);
    },
    [handoff],
  );

  const setWindowFullscreen = useCallback(async (on: boolean) => {
    if (isDesktop) {
      await currentWindow()
        .setFullscreen(on)
        .catch(() => undefined);
    }
    setFullscreen(on);
  }, []);

  // The player page's reports, from its own origin and frame only.
  useEffect(() => {
    const onMessage = (event: MessageEvent) => {
      const message = readPlayerReport(event, serviceConfig.playerOrigin, frame.current?.contentWindow);
      if (!message) return;
      if (message.type === "ready") {
        const rate = readPlaybackRate();
        if (rate !== 1) post("rate", { rate });
        if (play) post("play");
      }
      if (message.type === "state" && message.state !== undefined) {
        report.current.playing = message.state === PLAYING || message.state === BUFFERING;
        setPlaying(report.current.playing);
      }
      if (message.time !== undefined) report.current.time = message.time;
      if (message.duration !== undefined && message.duration > 0) report.current.duration = message.duration;
      if ((message.type === "progress" || message.type === "state") && isDesktop) {
        void emit("float:progress", handoff()).catch(() => undefined);
      }
    };
    window.addEventListener("message", onMessage);
    return () => window.removeEventListener("message", onMessage);
  }, [play, post, handoff]);

  // The main window's requests: hand the video back, or the sleep timer's commands.
  const shellHandlers = useMemo(
    () => ({
      "float:recall": () => void leave("float:return"),
      "float:command": (payload: unknown) => {
        const command = readFloatCommand(payload);
        if (command) post(command.cmd, command.fields);
      },
    }),
    [leave, post],
  );
  useShellEvents(shellHandlers);

  // Fullscreen left through the window manager shows the title bar again.
  useEffect(() => {
    if (!isDesktop) return;
    const window = currentWindow();
    let gone = false;
    let remove: Unlisten | undefined;
    window
      .onResized(() => {
        window.isFullscreen().then(
          (full) => !gone && setFullscreen(full),
          () => undefined,
        );
      })
      .then(
        (stop) => (gone ? stop() : (remove = stop)),
        () => undefined,
      );
    return () => {
      gone = true;
      remove?.();
    };
  }, []);

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (isSpaceOnControl(event.code, event.target)) return;
      const action = playerKeyAction(event, { fullscreen: fullscreenRef.current, rateKeys: false });
      if (!action) return;
      event.preventDefault();
      if (action.kind === "leaveFullscreen") void setWindowFullscreen(false);
      else if (action.kind === "toggleFullscreen") void setWindowFullscreen(!fullscreenRef.current);
      else if (action.kind === "command") post(action.cmd);
      else if (action.kind === "seekBy") post("seekBy", { delta: action.delta });
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [post, setWindowFullscreen]);

  const getFrame = useCallback(() => frame.current, []);
  useFrameFocus(getFrame);

  if (serviceConfig.playerHost === "" || video.youtubeId === "") return null;
  return (
    <div className="flex h-screen flex-col bg-black text-white select-none">
      {!fullscreen && (
        <div {...dragRegion} className={`flex h-9 shrink-0 items-center gap-2 pr-1 ${isMac ? "pl-[78px]" : "pl-3"}`}>
          <span {...dragRegion} className="min-w-0 flex-1 truncate text-[13px] font-medium" title={video.title}>
            {video.title}
          </span>
          <Button
            variant="ghost"
            size="sm"
            className="text-white/85 hover:bg-white/10 hover:text-white"
            onClick={() => void leave("float:return")}
          >
            {t("player.backToApp")}
          </Button>
          {!isMac && (
            <button
              type="button"
              title={t("player.closeWindow")}
              aria-label={t("player.closeWindow")}
              className="grid size-7 place-items-center rounded-md text-white/85 hover:bg-[#c42b1c] hover:text-white"
              onClick={() => void leave("float:progress")}
            >
              <X size={15} aria-hidden />
            </button>
          )}
        </div>
      )}
      <div className="relative min-h-0 flex-1">
        <iframe
          ref={frame}
          src={playerPageUrl(serviceConfig.playerHost, video.youtubeId, start)}
          title={`${t("player.title")}: ${video.title}`}
          allow="autoplay; encrypted-media; fullscreen"
          sandbox="allow-scripts allow-same-origin allow-presentation allow-popups"
          className="block size-full border-0"
        />
        <ClickOverlay
          active={playing}
          onToggle={() => post("toggle")}
          onDouble={() => void setWindowFullscreen(!fullscreenRef.current)}
        />
      </div>
    </div>
  );
}
