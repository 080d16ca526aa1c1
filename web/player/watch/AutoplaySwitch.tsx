import clsx from "clsx";
import { useTranslation } from "react-i18next";
import { setAutoplay, useAutoplayState } from "../autoplay/autoplayState";

export function AutoplaySwitch() {
  const { t } = useTranslation();
  const { autoplay } = useAutoplayState();
  return (
    <button
      type="button"
      role="switch"
      aria-checked={autoplay}
      title={t("autoplay.hint")}
      onClick={() => setAutoplay(!autoplay)}
      className="inline-flex h-8 items-center gap-2 rounded-lg px-2.5 text-[13px] font-medium text-fg-2 hover:bg-surface-2 hover:text-fg"
    >
      {t("autoplay.label")}
      <span aria-hidden className={clsx("relative h-4 w-7 rounded-full transition-colors", autoplay ? "bg-accent" : "bg-fg/25")}>
        <span
          className={clsx(
            "absolute top-0.5 size-3 rounded-full bg-white shadow-sm transition-[left] duration-150",
            autoplay ? "left-[14px]" : "left-0.5",
          )}
        />
      </span>
    </button>
  );
}
