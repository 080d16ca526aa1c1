import clsx from "clsx";
import type { ComponentPropsWithRef } from "react";

const BASE =
  "inline-flex shrink-0 items-center justify-center rounded-lg font-medium transition-[filter,background-color,color] duration-150 disabled:pointer-events-none disabled:opacity-45";

const VARIANTS = {
  primary: "bg-accent text-accent-fg hover:brightness-110 active:brightness-95",
  secondary: "bg-surface-2 text-fg hover:brightness-[0.97] active:brightness-95 dark:hover:brightness-110",
  // A secondary control whose setting is on. Its own variant: a colour added
  // to "secondary" would lose to that variant's text colour in the stylesheet.
  secondaryOn: "bg-surface-2 text-accent hover:brightness-[0.97] active:brightness-95 dark:hover:brightness-110",
  ghost: "text-fg-2 hover:bg-surface-2 hover:text-fg active:bg-surface-2",
} as const;

const SIZES = {
  sm: "h-7 px-2.5 text-[13px] gap-1.5",
  md: "h-8 px-3 text-[13px] gap-2",
  lg: "h-10 px-5 text-sm gap-2",
} as const;

export type ButtonProps = ComponentPropsWithRef<"button"> & {
  variant?: keyof typeof VARIANTS;
  size?: keyof typeof SIZES;
};

/** A button's classes, also for a link that looks like one. */
export function buttonClass(variant: keyof typeof VARIANTS = "secondary", size: keyof typeof SIZES = "md", className?: string): string {
  return clsx(BASE, VARIANTS[variant], SIZES[size], className);
}

export function Button({ variant = "secondary", size = "md", type = "button", className, ...props }: ButtonProps) {
  return <button type={type} className={buttonClass(variant, size, className)} {...props} />;
}
