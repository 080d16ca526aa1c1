import clsx from "clsx";
import { Search, X } from "lucide-react";
import { useTranslation } from "react-i18next";

export interface InlineSearchBoxProps {
  value: string;
  onChange(value: string): void;
  /** Also the box's accessible name. */
  placeholder: string;
  className?: string;
}

/** A page's own search field. Escape clears it, and goes no further while it held text. */
export function InlineSearchBox({ value, onChange, placeholder, className }: InlineSearchBoxProps) {
  const { t } = useTranslation();
  return (
    <div className={clsx("relative w-64 max-[640px]:w-full", className)}>
      <Search size={15} aria-hidden className="pointer-events-none absolute top-1/2 left-2.5 -translate-y-1/2 text-fg-3" />
      <input
        type="text"
        value={value}
        placeholder={placeholder}
        aria-label={placeholder}
        spellCheck={false}
        autoComplete="off"
        onChange={(event) => onChange(event.target.value)}
        onKeyDown={(event) => {
          if (event.key !== "Escape" || value === "") return;
          // Neither the page nor the layout sees an Escape that cleared the box.
          event.preventDefault();
          event.stopPropagation();
          onChange("");
        }}
        className="h-8 w-full rounded-lg border border-line bg-surface pr-8 pl-8 text-[13px] text-fg placeholder:text-fg-3 focus:outline-2 focus:outline-accent"
      />
      {value !== "" && (
        <button
          type="button"
          aria-label={t("search.clear")}
          title={t("search.clear")}
          onClick={() => onChange("")}
          className="absolute top-1/2 right-1.5 inline-flex size-6 -translate-y-1/2 items-center justify-center rounded-md text-fg-3 hover:bg-surface-2 hover:text-fg"
        >
          <X size={14} aria-hidden />
        </button>
      )}
    </div>
  );
}
