import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useRenderedCount } from "./useRenderedCount";

beforeEach(() => vi.useFakeTimers({ toFake: ["requestAnimationFrame", "cancelAnimationFrame"] }));
afterEach(() => vi.useRealTimers());

const nextFrame = () => act(() => void vi.advanceTimersToNextFrame());

describe("useRenderedCount", () => {
  it("grows by a step each frame up to the total, then asks for no more frames", () => {
    const hook = renderHook(({ total }) => useRenderedCount(total, 12), { initialProps: { total: 30 } });
    expect(hook.result.current).toBe(12);
    nextFrame();
    expect(hook.result.current).toBe(24);
    nextFrame();
    expect(hook.result.current).toBe(30);
    expect(vi.getTimerCount()).toBe(0);
  });

  it("goes on from where it was when the total grows, and follows a shrinking total at once", () => {
    const hook = renderHook(({ total }) => useRenderedCount(total, 12), { initialProps: { total: 12 } });
    expect(hook.result.current).toBe(12);
    hook.rerender({ total: 40 });
    expect(hook.result.current).toBe(12);
    nextFrame();
    expect(hook.result.current).toBe(24);
    hook.rerender({ total: 5 });
    expect(hook.result.current).toBe(5);
    expect(vi.getTimerCount()).toBe(0);
  });

  it("gives the whole of a short list at once", () => {
    expect(renderHook(() => useRenderedCount(3, 12)).result.current).toBe(3);
    expect(renderHook(() => useRenderedCount(0, 12)).result.current).toBe(0);
  });
});
