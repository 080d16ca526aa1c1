import { PanelLeft } from "lucide-react";
import { useTranslation } from "react-i18next";
import { useSidebarCollapsed } from "../../kit/sidebar";
import { IconButton } from "../../kit/ui";

export function SidebarToggle({ className }: { className?: string }) {
  const { t } = useTranslation();
  const [collapsed, toggle] = useSidebarCollapsed();
  return (
    <IconButton
      label={t(collapsed ? "nav.showSidebar" : "nav.hideSidebar")}
      aria-expanded={!collapsed}
      onClick={toggle}
      className={className}
    >
      <PanelLeft size={18} aria-hidden />
    </IconButton>
  );
}
