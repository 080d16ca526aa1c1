import { act, renderHook } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { clearStored } from "../../kit/storage";
import { LEGAL_VERSION, useConsent } from "./consent";

const KEY = "vm.consent.v1";

describe("useConsent", () => {
  it.each([
    ["nothing stored", null, false],
    ["the current version", JSON.stringify({ version: "2026-11-25", acceptedAt: 1 }), true],
    ["the current version without a time", JSON.stringify({ version: "2026-11-25" }), true],
    ["an older version", JSON.stringify({ version: "2025-01-01", acceptedAt: 1 }), false],
    ["text that is not JSON", "{version", false],
    ["JSON that is not a record", JSON.stringify("2026-11-25"), false],
    ["null", "null", false],
  ])("with %s stored, accepted is %s", (_name, stored, accepted) => {
    if (stored !== null) localStorage.setItem(KEY, stored);
    const { result } = renderHook(() => useConsent());
    expect(result.current.accepted).toBe(accepted);
  });

  it("accept stores the current version with the time of agreement", () => {
    vi.spyOn(Date, "now").mockReturnValue(1_790_000_000_000);
    localStorage.setItem(KEY, JSON.stringify({ version: "2025-01-01", acceptedAt: 5 }));
    const { result } = renderHook(() => useConsent());
    act(() => result.current.accept());
    expect(result.current.accepted).toBe(true);
    expect(JSON.parse(localStorage.getItem(KEY)!)).toEqual({ version: LEGAL_VERSION, acceptedAt: 1_790_000_000_000 });
  });

  it("is withdrawn at once when all local data is cleared", () => {
    localStorage.setItem(KEY, JSON.stringify({ version: LEGAL_VERSION, acceptedAt: 1 }));
    const { result } = renderHook(() => useConsent());
    expect(result.current.accepted).toBe(true);
    act(() => clearStored());
    expect(result.current.accepted).toBe(false);
    expect(localStorage.getItem(KEY)).toBeNull();
  });

  it("still lets the user in for this run when the record cannot be written", () => {
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new DOMException("full", "QuotaExceededError");
    });
    const { result } = renderHook(() => useConsent());
    act(() => result.current.accept());
    expect(result.current.accepted).toBe(true);
    expect(localStorage.getItem(KEY)).toBeNull();
  });
});
