import { Clock, Dices, Hash, House, LayoutGrid, Library, Mic, Radio, Settings, Tv, type LucideIcon } from "lucide-react";

export interface NavItemDef {
  to: string;
  /** Text key under "nav.". */
  key: string;
  icon: LucideIcon;
  /** Where the sidebar places it: the browsing list, after its separator, or apart at the bottom. */
  place: "browse" | "personal" | "bottom";
}

export const NAV_ITEMS: readonly NavItemDef[] = [
  { to: "/", key: "home", icon: House, place: "browse" },
  { to: "/new", key: "new", icon: Clock, place: "browse" },
  { to: "/live", key: "live", icon: Radio, place: "browse" },
  { to: "/categories", key: "categories", icon: LayoutGrid, place: "browse" },
  { to: "/topics", key: "topics", icon: Hash, place: "browse" },
  { to: "/channels", key: "channels", icon: Tv, place: "browse" },
  { to: "/people", key: "people", icon: Mic, place: "browse" },
  { to: "/random", key: "random", icon: Dices, place: "browse" },
  { to: "/library", key: "library", icon: Library, place: "personal" },
  { to: "/settings", key: "settings", icon: Settings, place: "bottom" },
];
