import clsx from "clsx";
import { ChevronDown } from "lucide-react";
import { useCallback, useLayoutEffect, useRef, useState, type ChangeEvent, type ComponentPropsWithRef } from "react";
import { CHIP_OFF, CHIP_ON } from "./chips";

export type SelectChipProps = ComponentPropsWithRef<"select"> & {
  /** The select's accessible name, shown while the chosen option has no text. */
  label: string;
  /** Never highlighted. */
  plain?: boolean;
};

/** A native select dressed as a chip that shows the chosen option's text. */
export function SelectChip({ label, plain = false, className, children, ref, onChange, ...props }: SelectChipProps) {
  const select = useRef<HTMLSelectElement | null>(null);
  const [shown, setShown] = useState("");

  const setRef = useCallback(
    (node: HTMLSelectElement | null) => {
      select.current = node;
      if (typeof ref === "function") ref(node);
      else if (ref) ref.current = node;
    },
    [ref],
  );

  const readShown = () => setShown(select.current?.selectedOptions[0]?.text ?? "");
  // The caller may change the value or the options: read the text after every render.
  useLayoutEffect(readShown);

  const handleChange = (event: ChangeEvent<HTMLSelectElement>) => {
    onChange?.(event);
    readShown();
  };

  const value = props.value;
  const highlighted = !plain && value !== undefined && value !== "" && value !== 0;
  return (
    <label
      className={clsx(
        "relative inline-flex h-8 max-w-64 items-center gap-1.5 rounded-full border pr-2.5 pl-3.5 text-[13px] font-medium transition-colors duration-150 focus-within:outline-2 focus-within:outline-offset-2 focus-within:outline-accent",
        highlighted ? CHIP_ON : CHIP_OFF,
        className,
      )}
    >
      <span className="sr-only">{label}</span>
      <span aria-hidden className="truncate">
        {shown || label}
      </span>
      <ChevronDown size={14} aria-hidden className="shrink-0" />
      <select
        ref={setRef}
        aria-label={label}
        onChange={handleChange}
        className="absolute inset-0 size-full cursor-pointer appearance-none opacity-0"
        {...props}
      >
        {children}
      </select>
    </label>
  );
}
