// The countdown under the player once its video ended in the page: five
// seconds, then the next video opens (in fullscreen when the player was).
import { SkipForward } from "lucide-react";
import { useCallback, useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { Button } from "../../kit/ui";
import { usePlayerState } from "../core/playerState";
import { autoplayAllowedAfter } from "./autoplayState";
import { advanceTo, countdownStart, countdownStep, endedInPage, enterChain, publishUpNext, type NextVideo } from "./upNext";

export interface UpNextBannerProps {
  videoId: string;
  next: NextVideo | null;
}

export function UpNextBanner({ videoId, next }: UpNextBannerProps) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const ended = endedInPage(usePlayerState(), videoId);
  const [cancelled, setCancelled] = useState(false);
  const [left, setLeft] = useState<number | null>(null);
  const banner = useRef<HTMLDivElement>(null);
  const nextId = next?.video.id ?? null;
  // The latest choice and router, for a countdown that started before they changed.
  const latest = useRef({ next, navigate });
  useEffect(() => {
    latest.current = { next, navigate };
  });

  useEffect(() => enterChain(videoId), [videoId]);

  const advance = useCallback(() => {
    const { next: target, navigate: go } = latest.current;
    if (target) void go(advanceTo(videoId, target));
  }, [videoId]);

  useEffect(() => {
    // Played again (or anything else but ended): a later end counts down again.
    if (!ended) setCancelled(false);
    const start = countdownStart({ ended, hasNext: nextId !== null, cancelled, allowed: autoplayAllowedAfter(videoId) });
    setLeft(start);
    if (start === null) return;
    let seconds = start;
    const timer = setInterval(() => {
      const step = countdownStep(seconds);
      if (step === "advance") {
        clearInterval(timer);
        advance();
        return;
      }
      seconds = step;
      setLeft(seconds);
    }, 1000);
    return () => clearInterval(timer);
  }, [ended, nextId, cancelled, videoId, advance]);

  const title = next?.video.title ?? "";
  useEffect(() => {
    if (left === null) {
      publishUpNext(null);
      return;
    }
    publishUpNext({ title, left, cancel: () => setCancelled(true), playNow: advance });
  }, [left, title, advance]);
  useEffect(() => () => publishUpNext(null), []);

  const counting = left !== null;
  useEffect(() => {
    if (counting) banner.current?.scrollIntoView({ block: "nearest", behavior: "smooth" });
  }, [counting]);

  if (left === null) return null;
  return (
    <div
      ref={banner}
      role="status"
      className="mt-3 flex flex-wrap items-center gap-3 rounded-xl bg-accent-soft px-4 py-2.5 text-[13px] text-fg"
    >
      <SkipForward size={16} aria-hidden className="shrink-0 text-accent" />
      <span className="min-w-0 flex-1">
        {t("autoplay.upNext", { seconds: left })} <strong className="font-semibold">{title}</strong>
      </span>
      <Button variant="ghost" size="sm" onClick={() => setCancelled(true)}>
        {t("autoplay.cancel")}
      </Button>
      <Button variant="primary" size="sm" onClick={advance}>
        {t("autoplay.playNow")}
      </Button>
    </div>
  );
}
