// Keeps the in-page frame over its slot: on every animation frame the slot's
// rectangle is read, and the container is restyled only when it moved,
// changed size or scrolled further under the top bar.
import { APP_SCROLLER_ID } from "../../kit/ids";
import { slotPlacement } from "../core/slotPlacement";

const PLACEMENT_PROPERTIES = ["top", "left", "width", "height", "clip-path"] as const;

export function clearPlacement(container: HTMLElement): void {
  for (const property of PLACEMENT_PROPERTIES) container.style.removeProperty(property);
}

/** Starts following the slot; answers the stop, which also removes the placement. */
export function trackSlot(container: HTMLElement, slot: HTMLElement): () => void {
  let lastKey = "";
  let handle = 0;
  const follow = () => {
    const scroller = document.getElementById(APP_SCROLLER_ID);
    const placement = slotPlacement(slot.getBoundingClientRect(), scroller ? scroller.getBoundingClientRect().top : 0);
    if (placement.key !== lastKey) {
      lastKey = placement.key;
      const { style } = container;
      style.top = `${placement.top}px`;
      style.left = `${placement.left}px`;
      style.width = `${placement.width}px`;
      style.height = `${placement.height}px`;
      style.clipPath = placement.clipPath;
    }
    handle = requestAnimationFrame(follow);
  };
  follow();
  return () => {
    cancelAnimationFrame(handle);
    clearPlacement(container);
  };
}
