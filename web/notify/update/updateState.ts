// The update flow: one store for the page, and the operations that move it.
// Nothing runs outside the desktop host; the operations never reject.
import { isDesktop } from "../../kit/platform";
import { createStore, useStore } from "../../kit/store";
import type { UpdateOffer } from "../../platform/updater";

export type UpdateStatus = "idle" | "checking" | "available" | "current" | "error" | "installing" | "failed";

export interface UpdateState {
  status: UpdateStatus;
  /** Offered by the last check that found an update. */
  version: string | null;
  /** That update's notes, trimmed; null when absent or blank. */
  notes: string | null;
  /** The what's-new dialog is open. */
  reviewing: boolean;
}

const INITIAL: UpdateState = { status: "idle", version: null, notes: null, reviewing: false };

const store = createStore<UpdateState>(INITIAL);
/** The last check's offer; what an install installs. */
let pendingUpdate: UpdateOffer | null = null;

export function setUpdateState(partial: Partial<UpdateState>): void {
  store.set({ ...store.get(), ...partial });
}

export function useUpdateState(): UpdateState {
  return useStore(store);
}

// The services load when first needed; failing to load fails the operation.
const updater = () => import("../../platform/updater");
const processService = () => import("../../platform/process");

export async function checkForUpdate(): Promise<void> {
  const { status } = store.get();
  if (!isDesktop || status === "checking" || status === "installing") return;
  setUpdateState({ status: "checking", version: null, notes: null });
  try {
    const offer = await (await updater()).check();
    pendingUpdate = offer;
    if (offer === null) setUpdateState({ status: "current", version: null, notes: null });
    else setUpdateState({ status: "available", version: offer.version, notes: offer.notes?.trim() || null });
  } catch {
    setUpdateState({ status: "error", version: null, notes: null });
  }
}

export async function installUpdate(): Promise<void> {
  const offer = pendingUpdate;
  if (offer === null || store.get().status !== "available") return;
  setUpdateState({ status: "installing", reviewing: false });
  try {
    await (await updater()).downloadAndInstall(offer.version);
    await (await processService()).restart();
  } catch {
    pendingUpdate = null;
    setUpdateState({ status: "failed" });
  }
}

/** With notes, opens the what's-new dialog; without, installs at once. */
export async function requestInstall(): Promise<void> {
  const { status, notes } = store.get();
  if (status !== "available") return;
  if (notes !== null) setUpdateState({ reviewing: true });
  else await installUpdate();
}

export function closeUpdateDialog(): void {
  setUpdateState({ reviewing: false });
}
