// The application script: translations and the sidebar store are set up as
// their modules load, then the data cache and the providers around the hash
// router.
import { QueryClientProvider } from "@tanstack/react-query";
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { HashRouter } from "react-router";
import { LibraryProvider } from "./library/LibraryProvider";
import "./shell/i18n";
import { createQueryClient } from "./shell/queryClient";
import { AppRoutes } from "./shell/routes";
import { SettingsProvider } from "./shell/SettingsProvider";
import "./shell/sidebar";
import "./shell/styles.css";

const queryClient = createQueryClient();

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <QueryClientProvider client={queryClient}>
      <SettingsProvider>
        <LibraryProvider>
          <HashRouter>
            <AppRoutes />
          </HashRouter>
        </LibraryProvider>
      </SettingsProvider>
    </QueryClientProvider>
  </StrictMode>,
);
