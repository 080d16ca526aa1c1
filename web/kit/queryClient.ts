import { QueryClient } from "@tanstack/react-query";

/**
 * The page's data cache. Beyond these defaults the library's own apply and
 * are relied on: retries after 1 s and 2 s, a refetch when the network comes
 * back or a stale query mounts, no fetch while offline, unused entries
 * dropped after 5 minutes.
 */
export function createQueryClient(): QueryClient {
  return new QueryClient({
    defaultOptions: {
      queries: { staleTime: 60_000, retry: 2, refetchOnWindowFocus: false },
    },
  });
}
