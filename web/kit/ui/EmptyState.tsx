import type { LucideIcon } from "lucide-react";
import type { ReactNode } from "react";

export interface EmptyStateProps {
  icon: LucideIcon;
  title: ReactNode;
  hint?: ReactNode;
  action?: ReactNode;
}

export function EmptyState({ icon: Icon, title, hint, action }: EmptyStateProps) {
  return (
    <div className="mx-auto flex max-w-sm flex-col items-center py-16 text-center">
      <div className="flex size-12 items-center justify-center rounded-xl bg-surface-2 text-fg-2">
        <Icon size={24} strokeWidth={1.6} aria-hidden />
      </div>
      <h2 className="mt-4 text-[15px] font-semibold text-fg">{title}</h2>
      {hint && <p className="mt-1.5 text-[13px] leading-snug text-fg-2">{hint}</p>}
      {action && <div className="mt-5">{action}</div>}
    </div>
  );
}
