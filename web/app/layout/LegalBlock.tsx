import clsx from "clsx";
import { useTranslation } from "react-i18next";
import { Link } from "react-router";
import { openExternal } from "../../kit/openExternal";

const YOUTUBE_HOME = "https://www.youtube.com/";

/** The developed-with-YouTube badge and the link to the legal page. */
export function LegalBlock({ className }: { className?: string }) {
  const { t } = useTranslation();
  const label = t("legal.sidebar");
  return (
    <div className={clsx("text-[11.5px] text-fg-3", className)}>
      {/* The negative margins swallow the artwork's transparent border. */}
      <button
        type="button"
        title={label}
        aria-label={label}
        onClick={() => void openExternal(YOUTUBE_HOME)}
        className="-my-[22px] -ml-[28px] block w-[196px] max-w-none"
      >
        <img src="/developed-with-youtube-dark.png" alt="" crossOrigin="anonymous" draggable={false} className="block w-full dark:hidden" />
        <img src="/developed-with-youtube-light.png" alt="" crossOrigin="anonymous" draggable={false} className="hidden w-full dark:block" />
      </button>
      <Link to="/legal" draggable={false} className="hover:underline">
        {t("legal.sidebarLink")}
      </Link>
    </div>
  );
}
