import { useId, type ReactNode } from "react";

/** A titled part of the live page. */
export function LiveSection({ title, children }: { title: string; children: ReactNode }) {
  const headingId = useId();
  return (
    <section aria-labelledby={headingId} className="mb-9">
      <h2 id={headingId} className="mb-3 text-[17px] font-semibold text-fg">
        {title}
      </h2>
      {children}
    </section>
  );
}
