import { useEffect, useState } from "react";

/**
 * How many of `total` items to render: `step` at first and `step` more each
 * frame, so that a long list is added to the page over several short tasks
 * instead of one long one.
 */
export function useRenderedCount(total: number, step: number): number {
  const [count, setCount] = useState(step);
  useEffect(() => {
    if (count >= total) return undefined;
    const frame = requestAnimationFrame(() => setCount((current) => current + step));
    return () => cancelAnimationFrame(frame);
  }, [count, total, step]);
  return Math.min(count, total);
}
