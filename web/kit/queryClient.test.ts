// @vitest-environment node
// The cache's defaults as a page's query meets them (an observer is what
// useQuery creates).
import { QueryObserver } from "@tanstack/react-query";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createQueryClient } from "./queryClient";

function observe(client: ReturnType<typeof createQueryClient>, queryFn: () => Promise<string>) {
  const observer = new QueryObserver(client, { queryKey: ["shelf"], queryFn });
  return observer.subscribe(() => undefined);
}

describe("createQueryClient", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("retries a failed fetch twice, after 1 s and then 2 s, then gives up", async () => {
    const client = createQueryClient();
    const start = Date.now();
    const calls: number[] = [];
    const stop = observe(client, () => {
      calls.push(Date.now() - start);
      return Promise.reject(new Error("down"));
    });
    await vi.advanceTimersByTimeAsync(30_000);
    expect(calls).toEqual([0, 1000, 3000]);
    expect(client.getQueryState(["shelf"])?.status).toBe("error");
    stop();
  });

  it("reuses data for 60 s when a page mounts again, then fetches it afresh", async () => {
    const client = createQueryClient();
    const queryFn = vi.fn(() => Promise.resolve("videos"));
    observe(client, queryFn)();
    await vi.advanceTimersByTimeAsync(59_000);
    observe(client, queryFn)();
    await vi.advanceTimersByTimeAsync(0);
    expect(queryFn).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1_000);
    observe(client, queryFn)();
    await vi.advanceTimersByTimeAsync(0);
    expect(queryFn).toHaveBeenCalledTimes(2);
  });
});
