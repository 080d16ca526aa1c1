import clsx from "clsx";
import { Check } from "lucide-react";
import type { ReactNode } from "react";
import { CHIP_OFF, CHIP_ON } from "./chips";

export interface ToggleChipProps {
  checked: boolean;
  onChange(checked: boolean): void;
  label: ReactNode;
  title?: string;
}

export function ToggleChip({ checked, onChange, label, title }: ToggleChipProps) {
  return (
    <button
      type="button"
      role="switch"
      aria-checked={checked}
      title={title}
      onClick={() => onChange(!checked)}
      className={clsx(
        "inline-flex h-8 items-center gap-1.5 rounded-full border px-3.5 text-[13px] font-medium transition-colors duration-150",
        checked ? CHIP_ON : CHIP_OFF,
      )}
    >
      <span
        aria-hidden
        className={clsx(
          "inline-flex size-3.5 shrink-0 items-center justify-center rounded-[4px] border",
          checked ? "border-accent bg-accent text-accent-fg" : "border-fg-3",
        )}
      >
        {checked && <Check size={12} strokeWidth={3} />}
      </span>
      {label}
    </button>
  );
}
