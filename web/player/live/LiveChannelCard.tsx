import { useTranslation } from "react-i18next";
import { Link } from "react-router";
import { liveTvPath } from "../../catalogue";
import { useSettings } from "../../kit/SettingsProvider";
import { localizedText, type LiveChannel } from "./liveChannels";

/** A built-in TV channel among the live videos. */
export function LiveChannelCard({ channel }: { channel: LiveChannel }) {
  const { t } = useTranslation();
  const { uiLanguage } = useSettings().settings;
  const title = localizedText(channel.title, uiLanguage);
  return (
    <article className="group relative flex min-w-0 flex-col">
      <Link to={liveTvPath(channel.slug)} draggable={false} aria-label={title} className="block rounded-xl">
        <div className="relative aspect-video overflow-hidden rounded-xl ring-1 ring-line transition-transform duration-200 group-hover:scale-[1.015]">
          <img src={channel.poster} alt="" crossOrigin="anonymous" draggable={false} className="size-full object-cover" />
          <span className="absolute bottom-2 left-2 rounded-md bg-red-600 px-1.5 py-0.5 text-[11px] font-semibold text-white">
            {t("video.live")}
          </span>
          <span className="absolute right-2 bottom-2 rounded-md bg-black/60 px-1.5 py-0.5 text-[11px] font-semibold tracking-wide text-white">
            {t(`languages.short.${channel.language}`)}
          </span>
        </div>
      </Link>
      <h3 className="mt-2.5 line-clamp-2 text-[13.5px] leading-snug font-semibold text-fg">{title}</h3>
      <p className="mt-1 text-[12.5px] text-fg-2">
        {localizedText(channel.subtitle, uiLanguage)} · {t("live.tvAlways")}
      </p>
    </article>
  );
}
