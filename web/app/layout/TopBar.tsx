import clsx from "clsx";
import { Settings } from "lucide-react";
import { useTranslation } from "react-i18next";
import { Link } from "react-router";
import { dragRegion } from "../../platform/dragRegion";
import { isMacDesktop } from "../../kit/platform";
import { useSidebarCollapsed } from "../../kit/sidebar";
import { ContentLanguageMenu } from "./ContentLanguageMenu";
import { GlobalSearch } from "./GlobalSearch";
import { HistoryButtons } from "./HistoryButtons";
import { SidebarToggle } from "./SidebarToggle";

export function TopBar() {
  const { t } = useTranslation();
  const [collapsed] = useSidebarCollapsed();
  const settingsLabel = t("nav.settings");
  return (
    <div
      {...dragRegion}
      className={clsx(
        // Translucent over a blur; opaque where the blur is not drawn, or what scrolls under it shows through sharp.
        "sticky top-0 z-30 flex h-[52px] shrink-0 items-center gap-2 border-b border-line bg-overlay px-4 backdrop-blur-xl backdrop-saturate-150 no-blur:bg-bg",
        // Clear of the window buttons, which the sidebar no longer covers.
        collapsed && isMacDesktop && "pl-[92px]",
      )}
    >
      <div className="flex shrink-0 items-center gap-1">
        {collapsed && <SidebarToggle />}
        <HistoryButtons />
      </div>
      <GlobalSearch />
      <div className="flex shrink-0 items-center gap-1">
        <ContentLanguageMenu />
        <Link
          to="/settings"
          aria-label={settingsLabel}
          title={settingsLabel}
          draggable={false}
          className="inline-flex size-8 shrink-0 items-center justify-center rounded-lg text-fg-2 transition-colors duration-150 hover:bg-surface-2 hover:text-fg"
        >
          <Settings size={17} aria-hidden />
        </Link>
      </div>
    </div>
  );
}
