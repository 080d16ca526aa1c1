// Set-up for the unit tests (jsdom): unmount what a test rendered, and fill
// the few DOM gaps that the menu library needs.
import { cleanup } from "@testing-library/react";
import { afterEach } from "vitest";

afterEach(() => {
  cleanup();
  localStorage.clear();
});

if (!("ResizeObserver" in globalThis)) {
  globalThis.ResizeObserver = class {
    observe() {}
    unobserve() {}
    disconnect() {}
  };
}

const element = Element.prototype as Element & Record<string, unknown>;
element.hasPointerCapture ??= () => false;
element.releasePointerCapture ??= () => undefined;
element.setPointerCapture ??= () => undefined;
element.scrollIntoView ??= () => undefined;
