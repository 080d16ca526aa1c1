import clsx from "clsx";
import { Search, X } from "lucide-react";
import { useRef, type KeyboardEvent } from "react";
import { useTranslation } from "react-i18next";

const LOOKS = {
  // A page's own box: framed, on the page's surface.
  page: {
    field: "h-8 w-full rounded-lg border border-line bg-surface pr-8 pl-8 text-[13px] text-fg placeholder:text-fg-3 focus:outline-2 focus:outline-accent",
    clear: "size-6 hover:bg-surface-2 hover:text-fg",
    clearIcon: 14,
  },
  // The top bar's: filled, raised to the surface while it has the focus.
  bar: {
    field: "h-8 w-full rounded-lg bg-surface-2 pr-8 pl-8 text-[13px] text-fg placeholder:text-fg-3 focus:bg-surface focus:outline-2 focus:outline-accent",
    clear: "size-5 hover:bg-surface hover:text-fg",
    clearIcon: 13,
  },
} as const;

export interface SearchFieldProps {
  value: string;
  onChange(value: string): void;
  /** Also the field's accessible name. */
  placeholder: string;
  look: keyof typeof LOOKS;
  id?: string;
  onKeyDown?(event: KeyboardEvent<HTMLInputElement>): void;
  className?: string;
}

/**
 * A search text field with a magnifier at its left and, while it holds text,
 * a clear button at its right that empties it and gives the field the focus back.
 */
export function SearchField({ value, onChange, placeholder, look, id, onKeyDown, className }: SearchFieldProps) {
  const { t } = useTranslation();
  const field = useRef<HTMLInputElement>(null);
  const { field: fieldClass, clear, clearIcon } = LOOKS[look];
  return (
    <div className={clsx("relative", className)}>
      <Search size={15} aria-hidden className="pointer-events-none absolute top-1/2 left-2.5 -translate-y-1/2 text-fg-3" />
      <input
        ref={field}
        id={id}
        type="text"
        value={value}
        placeholder={placeholder}
        aria-label={placeholder}
        spellCheck={false}
        autoComplete="off"
        onChange={(event) => onChange(event.target.value)}
        onKeyDown={onKeyDown}
        className={fieldClass}
      />
      {value !== "" && (
        <button
          type="button"
          aria-label={t("search.clear")}
          title={t("search.clear")}
          onClick={() => {
            onChange("");
            field.current?.focus();
          }}
          className={clsx("absolute top-1/2 right-1.5 inline-flex -translate-y-1/2 items-center justify-center rounded-md text-fg-3", clear)}
        >
          <X size={clearIcon} aria-hidden />
        </button>
      )}
    </div>
  );
}
