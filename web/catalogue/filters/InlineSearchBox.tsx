import clsx from "clsx";
import { SearchField } from "../../kit/ui";

export interface InlineSearchBoxProps {
  value: string;
  onChange(value: string): void;
  /** Also the box's accessible name. */
  placeholder: string;
  className?: string;
}

/** A page's own search field. Escape clears it, and goes no further while it held text. */
export function InlineSearchBox({ value, onChange, placeholder, className }: InlineSearchBoxProps) {
  return (
    <SearchField
      look="page"
      value={value}
      onChange={onChange}
      placeholder={placeholder}
      onKeyDown={(event) => {
        if (event.key !== "Escape" || value === "") return;
        // Neither the page nor the layout sees an Escape that cleared the box.
        event.preventDefault();
        event.stopPropagation();
        onChange("");
      }}
      className={clsx("w-64 max-[640px]:w-full", className)}
    />
  );
}
