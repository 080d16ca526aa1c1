// The application script: translations and the sidebar store are set up as
// their modules load, then the data cache and the providers around the hash
// router. The build keeps a module only for what it exports, unless
// package.json lists it under "sideEffects": a module imported for what it
// does on load belongs in that list.
import { QueryClientProvider } from "@tanstack/react-query";
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { HashRouter } from "react-router";
import { LibraryProvider } from "../library";
import "../kit/i18n";
import { keepNativeTooltipsCurrent } from "../kit/nativeTooltips";
import { isDesktop } from "../kit/platform";
import { createQueryClient } from "../kit/queryClient";
import { SettingsProvider } from "../kit/SettingsProvider";
import "../kit/sidebar";
import { AppRoutes } from "./routes";
import "./styles.css";

const queryClient = createQueryClient();
if (isDesktop) keepNativeTooltipsCurrent();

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
