import { ChevronLeft, ChevronRight } from "lucide-react";
import { useTranslation } from "react-i18next";
import { useLocation, useNavigate } from "react-router";
import { IconButton } from "../../kit/ui";
import { canGoBack } from "./history";

export function HistoryButtons() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  // Re-rendered on every navigation, which is when the history index moves.
  useLocation();
  return (
    <>
      <IconButton label={t("nav.back")} disabled={!canGoBack(window.history.state)} onClick={() => void navigate(-1)}>
        <ChevronLeft size={18} aria-hidden />
      </IconButton>
      <IconButton label={t("nav.forward")} onClick={() => void navigate(1)}>
        <ChevronRight size={18} aria-hidden />
      </IconButton>
    </>
  );
}
