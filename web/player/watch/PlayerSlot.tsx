// The watch page's place for the player: an empty 16:9 box that the player
// host covers with its frame, or a box saying why nothing plays here.
import { AppWindow, ExternalLink, Maximize, PictureInPicture2, TriangleAlert } from "lucide-react";
import { useContext, useEffect, useLayoutEffect, useRef, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { serviceConfig } from "../../catalogue";
import { openExternal } from "../../kit/openExternal";
import { Button } from "../../kit/ui";
import { isYoutubeId, youtubeWatchUrl } from "../../kit/youtube";
import {
  attachSlot,
  currentPosition,
  detachToFloat,
  loadVideo,
  releaseSlot,
  setPlaybackRate,
  toggleFullscreen,
  usePlayerState,
} from "../core/playerState";
import type { PlayerVideo } from "../core/playerVideo";
import { canFloat, recallFloat, useFloatVideoId } from "../float/floatController";
import { AutoplaySwitch } from "./AutoplaySwitch";
import { PlayerToolbar } from "./PlayerToolbar";
import { SleepTimerMenu } from "./SleepTimerMenu";
import { WatchRouteShown } from "./watchRoute";

export interface PlayerSlotProps {
  video: PlayerVideo;
  embeddable: boolean;
  startSeconds: number;
}

function MessageBox({ icon, title, hint, action }: { icon: ReactNode; title: string; hint: string; action?: ReactNode }) {
  return (
    <div className="flex size-full flex-col items-center justify-center gap-2 bg-surface-2 px-6 text-center">
      <div className="text-fg-2">{icon}</div>
      <p className="text-[15px] font-semibold text-fg">{title}</p>
      <p className="max-w-md text-[13px] leading-snug text-fg-2">{hint}</p>
      {action && <div className="mt-3">{action}</div>}
    </div>
  );
}

/** The latest attachment of each slot element. */
const lastAttachment = new WeakMap<HTMLElement, object>();

export function PlayerSlot({ video, embeddable, startSeconds }: PlayerSlotProps) {
  const { t } = useTranslation();
  const player = usePlayerState();
  const inFloat = useFloatVideoId() === video.id;
  const configured = serviceConfig.playerHost !== "";
  const validId = isYoutubeId(video.youtubeId);
  const usable = validId && embeddable && configured && !inFloat;
  const failedHere = player.failed && player.video?.id === video.id;
  const slot = useRef<HTMLDivElement>(null);
  const routeShown = useContext(WatchRouteShown);

  // Loading takes the video and start of the moment the slot appears.
  const latest = useRef({ video, startSeconds });
  useEffect(() => {
    latest.current = { video, startSeconds };
  });
  useLayoutEffect(() => {
    const element = slot.current;
    if (!usable || !element) return;
    loadVideo(latest.current.video, latest.current.startSeconds);
    attachSlot(element, latest.current.video.id);
    const attachment = {};
    lastAttachment.set(element, attachment);
    // Whether the watch route stays is known once the whole change of route
    // is done; a slot attached again meanwhile (the same page) is not released.
    return () =>
      queueMicrotask(() => {
        if (lastAttachment.get(element) === attachment) releaseSlot(element, routeShown());
      });
  }, [video.id, usable, routeShown]);

  let box: ReactNode = null;
  if (inFloat) {
    box = (
      <MessageBox
        icon={<PictureInPicture2 size={28} aria-hidden />}
        title={t("player.inFloat")}
        hint={t("player.inFloatHint")}
        action={
          <Button variant="primary" size="lg" onClick={() => void recallFloat()}>
            {t("player.recall")}
          </Button>
        }
      />
    );
  } else if (!usable || failedHere) {
    const notConfigured = validId && embeddable && !configured;
    box = (
      <MessageBox
        icon={<TriangleAlert size={28} aria-hidden />}
        title={t(notConfigured ? "player.notConfigured" : "player.unavailable")}
        hint={t(notConfigured ? "player.notConfiguredHint" : "player.unavailableHint")}
        action={
          validId && (
            <Button
              variant="primary"
              size="lg"
              onClick={() => void openExternal(youtubeWatchUrl(video.youtubeId, failedHere ? currentPosition() : startSeconds))}
            >
              <ExternalLink size={16} aria-hidden />
              {t("video.watchOnYouTube")}
            </Button>
          )
        }
      />
    );
  }

  return (
    <>
      <div ref={slot} data-player-slot className="aspect-video w-full overflow-hidden rounded-2xl bg-black">
        {box}
      </div>
      {box === null && (
        <PlayerToolbar
          rate={player.rate}
          onChange={setPlaybackRate}
          extras={
            <>
              <SleepTimerMenu />
              <AutoplaySwitch />
            </>
          }
        >
          <Button title={`${t("player.fullscreen")} (F)`} onClick={() => void toggleFullscreen()}>
            <Maximize size={15} aria-hidden />
            {t("player.fullscreen")}
          </Button>
          {canFloat && (
            <Button title={t("player.detach")} onClick={() => detachToFloat(true)}>
              <AppWindow size={15} aria-hidden />
              {t("player.detachShort")}
            </Button>
          )}
        </PlayerToolbar>
      )}
    </>
  );
}
