// Mounts the catalogue data hooks named in "?probes=" under the product's
// providers and shows each one's state as JSON; window.harness lets a test
// change arguments, page feeds and change the library and settings.
import { QueryClientProvider, type UseInfiniteQueryResult, type UseQueryResult } from "@tanstack/react-query";
import { StrictMode, useEffect, useState } from "react";
import { createRoot } from "react-dom/client";
import * as catalogue from "../../../web/catalogue";
import { LibraryProvider, useLibrary } from "../../../web/library";
import { SettingsProvider, useSettingsActions } from "../../../web/kit/SettingsProvider";
import "../../../web/kit/i18n";
import { createQueryClient } from "../../../web/kit/queryClient";
import { probeTestId, type HarnessControls, type Probe, type ProbeState } from "./probe";

type AnyResult = UseQueryResult<unknown> | UseInfiniteQueryResult<unknown>;
type Hook = (...args: never[]) => AnyResult;

const HOOKS = catalogue as unknown as Record<string, Hook>;

const queryClient = createQueryClient();

const controls: Partial<HarnessControls> & { pages: Map<number, () => void> } = { pages: new Map() };
(window as unknown as { harness: typeof controls }).harness = controls;
controls.fetchNextPage = (index) => controls.pages.get(index)?.();

function errorOf(error: unknown): ProbeState["error"] {
  if (error === null || error === undefined) return null;
  if (error instanceof catalogue.ApiError) return { name: error.name, status: error.status, code: error.code, message: error.message };
  return { name: error instanceof Error ? error.name : "unknown", message: String(error) };
}

function ProbeView({ index, probe }: { index: number; probe: Probe }) {
  const hook = HOOKS[probe.hook];
  if (!hook) throw new Error(`No hook ${probe.hook}`);
  const result = hook(...((probe.args ?? []) as never[]));
  useEffect(() => {
    if ("fetchNextPage" in result) controls.pages.set(index, () => void result.fetchNextPage());
  });
  const state: ProbeState = {
    status: result.status,
    fetchStatus: result.fetchStatus,
    isPlaceholderData: result.isPlaceholderData,
    failureCount: result.failureCount,
    data: result.data ?? null,
    error: errorOf(result.error),
  };
  return <pre data-testid={probeTestId(index)}>{JSON.stringify(state)}</pre>;
}

function Harness({ initial }: { initial: Probe[] }) {
  const [probes, setProbes] = useState(initial);
  const library = useLibrary();
  const { update } = useSettingsActions();
  useEffect(() => {
    controls.setArgs = (index, args) => setProbes((list) => list.map((probe, i) => (i === index ? { ...probe, args } : probe)));
    controls.toggleHiddenChannel = library.toggleHiddenChannel;
    controls.updateSettings = update;
  });
  return (
    <main>
      {probes.map((probe, index) => (
        <ProbeView key={index} index={index} probe={probe} />
      ))}
    </main>
  );
}

const probes = JSON.parse(new URLSearchParams(location.search).get("probes") ?? "[]") as Probe[];

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <QueryClientProvider client={queryClient}>
      <SettingsProvider>
        <LibraryProvider>
          <Harness initial={probes} />
        </LibraryProvider>
      </SettingsProvider>
    </QueryClientProvider>
  </StrictMode>,
);
