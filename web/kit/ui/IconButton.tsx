import clsx from "clsx";
import type { ComponentPropsWithRef } from "react";

export type IconButtonProps = ComponentPropsWithRef<"button"> & {
  /** The accessible name and the tooltip. */
  label: string;
};

export function IconButton({ label, type = "button", className, ...props }: IconButtonProps) {
  return (
    <button
      type={type}
      aria-label={label}
      title={label}
      className={clsx(
        "inline-flex size-8 shrink-0 items-center justify-center rounded-lg text-fg-2 transition-colors duration-150 hover:bg-surface-2 hover:text-fg disabled:pointer-events-none disabled:opacity-35",
        className,
      )}
      {...props}
    />
  );
}
