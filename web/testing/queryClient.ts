// The application's own query client with no wait between retries: a test
// sees every retry the application makes, without waiting through the
// back-off.
import type { QueryClient } from "@tanstack/react-query";
import { createQueryClient } from "../kit/queryClient";

export function createTestQueryClient(): QueryClient {
  const client = createQueryClient();
  const defaults = client.getDefaultOptions();
  client.setDefaultOptions({ ...defaults, queries: { ...defaults.queries, retryDelay: 0 } });
  return client;
}
