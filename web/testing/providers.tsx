// Renders a tree under the application's real providers: a fresh data cache
// from the application's own factory (retries without the wait), the settings and the library read from
// local storage as stored here, i18next over the real tables, and a memory
// router at the given address.
import { QueryClientProvider } from "@tanstack/react-query";
import { render } from "@testing-library/react";
import type { ReactElement, ReactNode } from "react";
import { MemoryRouter, Route, Routes, useLocation } from "react-router";
import { LibraryProvider } from "../library";
import { SettingsProvider } from "../kit/SettingsProvider";
import { withI18n } from "./i18n";
import { createTestQueryClient } from "./queryClient";

export interface ProviderOptions {
  settings?: Record<string, unknown>;
  library?: Record<string, unknown>;
  /** The router's address; "/" by default. */
  at?: string;
  /** The route pattern the tree is mounted on (so it can read parameters). */
  path?: string;
}

/** Shows the router's current address, for tests that follow navigation. */
function LocationProbe() {
  const location = useLocation();
  return <output data-testid="location">{location.pathname + location.search}</output>;
}

export function renderWithProviders(ui: ReactElement, { settings = { uiLanguage: "en", contentLanguages: ["uk"] }, library, at = "/", path }: ProviderOptions = {}) {
  localStorage.setItem("vm.settings.v1", JSON.stringify(settings));
  if (library) localStorage.setItem("vm.library.v1", JSON.stringify(library));
  const queryClient = createTestQueryClient();
  const { wrapper: I18n, i18n } = withI18n();
  const tree = (node: ReactNode) => (
    <QueryClientProvider client={queryClient}>
      <I18n>
        <SettingsProvider>
          <LibraryProvider>
            <MemoryRouter initialEntries={[at]}>
              {path ? (
                <Routes>
                  <Route path={path} element={node} />
                  <Route path="*" element={null} />
                </Routes>
              ) : (
                node
              )}
              <LocationProbe />
            </MemoryRouter>
          </LibraryProvider>
        </SettingsProvider>
      </I18n>
    </QueryClientProvider>
  );
  const view = render(tree(ui));
  return { ...view, queryClient, i18n, rerenderTree: (next: ReactElement) => view.rerender(tree(next)) };
}
