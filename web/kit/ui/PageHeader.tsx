import type { ReactNode } from "react";

export interface PageHeaderProps {
  title: ReactNode;
  description?: ReactNode;
  /** Buttons on the right of the title. */
  aside?: ReactNode;
  tabs?: ReactNode;
  tabsAside?: ReactNode;
  /** Filter controls, in a wrapping row below. */
  children?: ReactNode;
}

export function PageHeader({ title, description, aside, tabs, tabsAside, children }: PageHeaderProps) {
  return (
    <header className="mb-6 flex flex-col gap-4">
      <div className="flex flex-wrap items-end justify-between gap-x-6 gap-y-3">
        <div className="min-w-0">
          <h1 className="text-[26px] leading-tight font-bold tracking-tight text-fg">{title}</h1>
          {description && <p className="mt-1 text-[13.5px] text-fg-2">{description}</p>}
        </div>
        {aside && <div className="flex shrink-0 flex-wrap items-center gap-2">{aside}</div>}
      </div>
      {(tabs || tabsAside) && <TabsRow tabsAside={tabsAside}>{tabs}</TabsRow>}
      {children && <div className="flex flex-wrap items-center gap-2">{children}</div>}
    </header>
  );
}

export function TabsRow({ children, tabsAside }: { children?: ReactNode; tabsAside?: ReactNode }) {
  return (
    <div className="flex items-center gap-3 border-b border-line pb-2">
      <div className="min-w-0 flex-1">{children}</div>
      {tabsAside && <div className="flex shrink-0 items-center gap-2">{tabsAside}</div>}
    </div>
  );
}

/** A thin vertical line between filter controls. */
export function Divider() {
  return <span aria-hidden className="mx-1 h-5 w-px shrink-0 bg-line" />;
}
