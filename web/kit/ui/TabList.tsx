import clsx from "clsx";
import type { LucideIcon } from "lucide-react";
import type { ReactNode } from "react";

export interface Tab<K extends string> {
  key: K;
  label: ReactNode;
  icon?: LucideIcon;
  /** Shown after the label when greater than 0. */
  count?: number;
}

export interface TabListProps<K extends string> {
  tabs: readonly Tab<K>[];
  value: K;
  onChange(key: K): void;
  /** The accessible name of the tab list. */
  label: string;
}

/**
 * Tabs as plain buttons in the tab order (no arrow-key movement). Tabs that do
 * not fit go on to another line, so every one stays in sight.
 */
export function TabList<K extends string>({ tabs, value, onChange, label }: TabListProps<K>) {
  return (
    <div role="tablist" aria-label={label} className="flex min-w-0 flex-wrap items-center gap-1">
      {tabs.map(({ key, label: text, icon: Icon, count }) => {
        const selected = key === value;
        return (
          <button
            key={key}
            type="button"
            role="tab"
            aria-selected={selected}
            onClick={() => onChange(key)}
            className={clsx(
              "inline-flex h-8 items-center gap-1.5 rounded-lg px-3 text-[13.5px] font-medium whitespace-nowrap transition-colors duration-150",
              selected ? "bg-accent-soft text-accent" : "text-fg-2 hover:bg-surface-2 hover:text-fg",
            )}
          >
            {Icon && <Icon size={16} strokeWidth={1.9} aria-hidden />}
            {text}
            {count !== undefined && count > 0 && (
              <span className={clsx("text-xs font-normal tabular-nums", selected ? "text-accent/75" : "text-fg-3")}>{count}</span>
            )}
          </button>
        );
      })}
    </div>
  );
}
