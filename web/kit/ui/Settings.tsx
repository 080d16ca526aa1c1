// The pieces the settings page is built from.
import clsx from "clsx";
import { useId, type ReactNode } from "react";

export function SettingsSection({ title, children }: { title: ReactNode; children: ReactNode }) {
  const titleId = useId();
  return (
    <section aria-labelledby={titleId}>
      <h2 id={titleId} className="mb-2 px-1 text-xs font-semibold tracking-wide text-fg-3 uppercase">
        {title}
      </h2>
      <div className="divide-y divide-line rounded-2xl border border-line bg-surface">{children}</div>
    </section>
  );
}

export interface SettingsRowProps {
  label: ReactNode;
  hint?: ReactNode;
  children?: ReactNode;
}

export function SettingsRow({ label, hint, children }: SettingsRowProps) {
  return (
    <div className="flex min-h-[52px] flex-wrap items-center justify-between gap-x-6 gap-y-2 px-4 py-2.5">
      <div className="min-w-[min(100%,14rem)] flex-1">
        <div className="text-[14px] text-fg">{label}</div>
        {hint && <div className="mt-0.5 text-[12.5px] leading-snug text-fg-3">{hint}</div>}
      </div>
      {children !== undefined && children !== null && <div className="flex flex-wrap items-center gap-2">{children}</div>}
    </div>
  );
}

export interface SwitchRowProps {
  label: string;
  hint?: ReactNode;
  checked: boolean;
  onChange(checked: boolean): void;
}

export function SwitchRow({ label, hint, checked, onChange }: SwitchRowProps) {
  return (
    <SettingsRow label={label} hint={hint}>
      <button
        type="button"
        role="switch"
        aria-checked={checked}
        aria-label={label}
        onClick={() => onChange(!checked)}
        className={clsx(
          "relative h-[22px] w-10 shrink-0 rounded-full transition-colors duration-200",
          checked ? "bg-accent" : "bg-surface-2 ring-1 ring-line",
        )}
      >
        <span
          aria-hidden
          className={clsx(
            "absolute top-0.5 left-0.5 size-[18px] rounded-full bg-white shadow-sm transition-transform duration-200",
            checked && "translate-x-[18px]",
          )}
        />
      </button>
    </SettingsRow>
  );
}
