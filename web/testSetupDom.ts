// Set-up for the unit tests that run in jsdom: unmount what a test rendered,
// and fill the few DOM gaps that the menu library needs.
import { cleanup, configure } from "@testing-library/react";
import { afterEach } from "vitest";

// A busy machine can take seconds for what takes milliseconds alone: waits
// for what a test expects get a budget well above that, and well below the
// test's own (vite.config.ts), so a wait that fails says what it waited for.
configure({ asyncUtilTimeout: 10_000 });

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
