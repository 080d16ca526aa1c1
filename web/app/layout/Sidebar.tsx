import { useTranslation } from "react-i18next";
import { catalogue } from "../../catalogue";
import { SidebarUpdateCard } from "../../notify";
import { dragRegion } from "../../platform/dragRegion";
import { APP_IDENTITY } from "../../kit/constants";
import { LegalBlock } from "./LegalBlock";
import { NavItem } from "./NavItem";
import { NAV_ITEMS } from "./navItems";
import { SidebarToggle } from "./SidebarToggle";

const browseItems = NAV_ITEMS.filter((item) => item.place === "browse");
const personalItems = NAV_ITEMS.filter((item) => item.place === "personal");
const bottomItems = NAV_ITEMS.filter((item) => item.place === "bottom");

export function Sidebar() {
  const { t } = useTranslation();
  return (
    <aside className="flex w-60 shrink-0 flex-col border-r border-line bg-sidebar narrow:hidden">
      <div {...dragRegion} className="flex h-[52px] shrink-0 items-center justify-end px-2.5">
        <SidebarToggle />
      </div>
      <div className="flex shrink-0 items-center gap-3 px-4 pb-4">
        <img src="/logo.png" alt="" crossOrigin="anonymous" width={36} height={36} draggable={false} className="size-9 shrink-0 rounded-[9px]" />
        <div className="min-w-0">
          <div className="flex items-center gap-2">
            <span className="truncate text-[15px] leading-tight font-semibold tracking-tight text-fg">{APP_IDENTITY.name}</span>
            {catalogue.isDemo && (
              <span className="rounded-md bg-surface-2 px-1.5 py-0.5 text-[10px] font-semibold tracking-wide text-fg-2 uppercase">
                {t("app.demoBadge")}
              </span>
            )}
          </div>
          <div className="truncate text-[12px] leading-tight text-fg-3">{t("app.tagline")}</div>
        </div>
      </div>
      <nav aria-label={t("nav.main")} className="flex min-h-0 flex-1 flex-col gap-0.5 overflow-y-auto px-2.5 pb-3">
        {browseItems.map((item) => (
          <NavItem key={item.to} item={item} />
        ))}
        <div aria-hidden className="mx-2.5 my-2 h-px shrink-0 bg-line" />
        {personalItems.map((item) => (
          <NavItem key={item.to} item={item} />
        ))}
      </nav>
      <SidebarUpdateCard />
      <div className="shrink-0 px-2.5 pb-2">
        {bottomItems.map((item) => (
          <NavItem key={item.to} item={item} />
        ))}
      </div>
      <LegalBlock className="shrink-0 border-t border-line px-4 pt-3 pb-4" />
    </aside>
  );
}
