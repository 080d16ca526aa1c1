import { useTranslation } from "react-i18next";
import { Divider, ToggleChip } from "../../kit/ui";
import { UnwatchedToggle } from "./UnwatchedToggle";

export interface UpcomingToggleProps {
  showUpcoming: boolean;
  onShowUpcoming(on: boolean): void;
  /** Without the divider, for a place beside the tabs. */
  inline?: boolean;
}

/** The switch group of a feed page: unwatched only, and scheduled videos first. */
export function UpcomingToggle({ showUpcoming, onShowUpcoming, inline = false }: UpcomingToggleProps) {
  const { t } = useTranslation();
  return (
    <>
      {!inline && <Divider />}
      <UnwatchedToggle />
      <ToggleChip
        checked={showUpcoming}
        onChange={onShowUpcoming}
        label={t("filters.upcoming")}
        title={t("filters.upcomingHint")}
      />
    </>
  );
}
