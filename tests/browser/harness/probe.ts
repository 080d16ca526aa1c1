// What the harness page and the tests exchange: which hooks to mount (in the
// page address) and the state each one shows (as JSON in its element).

export interface Probe {
  hook: string;
  args?: unknown[];
}

export interface ProbeState {
  status: "pending" | "error" | "success";
  fetchStatus: "fetching" | "paused" | "idle";
  isPlaceholderData: boolean;
  failureCount: number;
  data: unknown;
  error: { name: string; status?: number; code?: string; message: string } | null;
}

/** Commands the page offers to tests, on window.harness. */
export interface HarnessControls {
  setArgs(index: number, args: unknown[]): void;
  fetchNextPage(index: number): void;
  toggleHiddenChannel(id: string): void;
  updateSettings(partial: Record<string, unknown>): void;
}

export const probeTestId = (index: number) => `probe-${index}`;
