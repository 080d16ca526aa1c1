import clsx from "clsx";
import { useTranslation } from "react-i18next";
import { NavLink } from "react-router";
import type { NavItemDef } from "./navItems";

/** A sidebar entry; the router marks the active one with aria-current="page". */
export function NavItem({ item }: { item: NavItemDef }) {
  const { t } = useTranslation();
  const text = t(`nav.${item.key}`);
  const Icon = item.icon;
  return (
    <NavLink
      to={item.to}
      end={item.to === "/"}
      title={text}
      draggable={false}
      className={({ isActive }) =>
        clsx(
          "group flex h-9 items-center gap-2.5 rounded-lg px-2.5 text-[14px] font-medium transition-colors duration-150",
          isActive ? "bg-accent-soft text-accent" : "text-fg-2 hover:bg-surface-2 hover:text-fg",
        )
      }
    >
      <Icon size={18} strokeWidth={1.9} aria-hidden className="shrink-0" />
      <span className="truncate">{text}</span>
    </NavLink>
  );
}
