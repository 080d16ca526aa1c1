import type { ComponentPropsWithRef } from "react";
import { useLinkClickHandler } from "react-router";

export type RouteLinkProps = Omit<ComponentPropsWithRef<"a">, "href"> & {
  /** An absolute route ("/watch/abc"). */
  to: string;
};

/**
 * A link to a route of the application's hash router that navigates like the
 * router's own link. Its address is written directly: the router's link looks
 * for a base element in the whole document on every render, which a list of
 * thousands of cards cannot afford.
 */
export function RouteLink({ to, onClick, ...props }: RouteLinkProps) {
  const navigate = useLinkClickHandler<HTMLAnchorElement>(to);
  return (
    <a
      href={`#${to}`}
      onClick={(event) => {
        onClick?.(event);
        if (!event.defaultPrevented) navigate(event);
      }}
      {...props}
    />
  );
}
