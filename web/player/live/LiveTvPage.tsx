import { ChevronLeft, ExternalLink, Radio, WifiOff } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Link, useParams } from "react-router";
import { useSettings } from "../../kit/SettingsProvider";
import { openExternal } from "../../kit/openExternal";
import { Button, EmptyState } from "../../kit/ui";
import { LIVE_CHANNELS, localizedText, type LiveChannel } from "./liveChannels";
import { LiveStreamPlayer } from "./LiveStreamPlayer";
import { useTvFullscreen } from "./useTvFullscreen";

/** One built-in TV channel, by the route's slug. */
export function LiveTvPage() {
  const { t } = useTranslation();
  const { slug } = useParams();
  const channel = LIVE_CHANNELS.find((entry) => entry.slug === slug);
  if (!channel) return <EmptyState icon={Radio} title={t("video.notFound")} hint={t("video.notFoundHint")} />;
  return <TvChannel channel={channel} />;
}

function TvChannel({ channel }: { channel: LiveChannel }) {
  const { t } = useTranslation();
  const { uiLanguage } = useSettings().settings;
  const { full, toggle } = useTvFullscreen();
  const [broken, setBroken] = useState(false);
  // Every retry mounts a new player: new element, new hls.js, new watchdog.
  const [attempt, setAttempt] = useState(0);
  const title = localizedText(channel.title, uiLanguage);

  const retry = () => {
    setBroken(false);
    setAttempt((n) => n + 1);
  };

  return (
    <div className="max-w-5xl">
      <Link to="/live" className="mb-3 inline-flex items-center gap-0.5 text-[13px] font-medium text-fg-2 hover:text-fg">
        <ChevronLeft size={16} aria-hidden />
        {t("live.tvBack")}
      </Link>
      {broken ? (
        <TvUnavailable poster={channel.poster} onRetry={retry} />
      ) : (
        <div className={full ? "fixed inset-0 z-[60] bg-black" : undefined}>
          <LiveStreamPlayer
            key={attempt}
            src={channel.streamUrl}
            title={title}
            poster={channel.poster}
            className={full ? "size-full bg-black object-contain" : undefined}
            onDoubleClick={toggle}
            onError={() => setBroken(true)}
          />
        </div>
      )}
      <div className="mt-4 flex items-center gap-2.5">
        <span className="shrink-0 rounded-md bg-red-600 px-1.5 py-0.5 text-[11px] font-semibold text-white">{t("video.live")}</span>
        <h1 className="min-w-0 text-[22px] leading-tight font-bold tracking-tight text-fg">
          <button
            type="button"
            title={t("live.tvSite")}
            onClick={() => void openExternal(channel.siteUrl).catch(() => {})}
            className="inline-flex items-center gap-2 text-left hover:underline"
          >
            {title}
            <ExternalLink size={18} aria-hidden className="shrink-0 opacity-60" />
          </button>
        </h1>
      </div>
      <p className="mt-1.5 text-[13.5px] text-fg-2">
        {localizedText(channel.subtitle, uiLanguage)} · {t("live.tvAlways")} · {t(`languages.${channel.language}`)}
      </p>
    </div>
  );
}

function TvUnavailable({ poster, onRetry }: { poster: string; onRetry: () => void }) {
  const { t } = useTranslation();
  return (
    <div
      role="alert"
      className="relative isolate flex aspect-video w-full flex-col items-center justify-center overflow-hidden rounded-2xl bg-black px-6 text-center text-white"
    >
      <img
        src={poster}
        alt=""
        crossOrigin="anonymous"
        draggable={false}
        className="absolute inset-0 -z-10 size-full object-cover opacity-40"
      />
      <WifiOff size={36} strokeWidth={1.6} aria-hidden />
      <p className="mt-3 text-[16px] font-semibold">{t("live.tvUnavailable")}</p>
      <p className="mt-1 text-[13.5px] text-white/80">{t("live.tvUnavailableHint")}</p>
      <Button size="sm" onClick={onRetry} className="mt-4">
        {t("live.tvRetry")}
      </Button>
    </div>
  );
}
