import { X } from "lucide-react";
import { useTranslation } from "react-i18next";
import { useSettingsSelector } from "../../kit/SettingsProvider";
import { Button, Divider, SelectChip } from "../../kit/ui";
import { useCategories, useVisibleChannels } from "../dataHooks";
import { ContentTypeSelect } from "./ContentTypeSelect";
import {
  canReset,
  DURATION_OPTIONS,
  EMPTY_FILTERS,
  FILTER_CONTROLS,
  offeredContentTypes,
  PERIOD_OPTIONS,
  type FilterControl,
  type FilterState,
} from "./filterState";
import { UnwatchedToggle } from "./UnwatchedToggle";

export interface FilterBarProps {
  value: FilterState;
  onChange(value: FilterState): void;
  /** The controls to show; their order on screen is fixed. */
  show?: readonly FilterControl[];
  /** Offer only these categories. */
  categorySlugs?: readonly string[];
  /** Leave out the unwatched switch (the page shows it elsewhere). */
  noUnwatched?: boolean;
  /** Leave "upcoming" out of the content types. */
  noUpcoming?: boolean;
}

/** The row of filter controls a list page narrows its videos with. */
export function FilterBar({ value, onChange, show = FILTER_CONTROLS, categorySlugs, noUnwatched = false, noUpcoming = false }: FilterBarProps) {
  const { t } = useTranslation();
  const contentLanguages = useSettingsSelector((settings) => settings.contentLanguages);
  const categories = useCategories().data ?? [];
  const channels = useVisibleChannels().data ?? [];

  const shown = (control: FilterControl) => show.includes(control);
  const set = <K extends keyof FilterState>(field: K, fieldValue: FilterState[K]) => onChange({ ...value, [field]: fieldValue });

  const offeredCategories = categorySlugs ? categories.filter((category) => categorySlugs.includes(category.slug)) : categories;
  const types = offeredContentTypes({ shortsKnown: categories.some((category) => category.slug === "shorts"), noUpcoming });

  return (
    <div className="flex flex-wrap items-center gap-2">
      {shown("period") && (
        <SelectChip label={t("filters.period")} value={value.withinHours} onChange={(event) => set("withinHours", Number(event.target.value))}>
          {PERIOD_OPTIONS.map(({ hours, label }) => (
            <option key={hours} value={hours}>
              {t(label)}
            </option>
          ))}
        </SelectChip>
      )}
      {shown("language") && contentLanguages.length > 1 && (
        <SelectChip label={t("filters.language")} value={value.language} onChange={(event) => set("language", event.target.value)}>
          <option value="">{t("filters.anyLanguage")}</option>
          {contentLanguages.map((language) => (
            <option key={language} value={language}>
              {t(`languages.${language}`)}
            </option>
          ))}
        </SelectChip>
      )}
      {shown("category") && offeredCategories.length > 0 && (
        <SelectChip label={t("filters.category")} value={value.categorySlug} onChange={(event) => set("categorySlug", event.target.value)}>
          <option value="">{t("common.anyCategory")}</option>
          {offeredCategories.map((category) => (
            <option key={category.slug} value={category.slug}>
              {category.title}
            </option>
          ))}
        </SelectChip>
      )}
      {shown("channel") && (
        <SelectChip label={t("filters.channel")} value={value.channelId} onChange={(event) => set("channelId", event.target.value)}>
          <option value="">{t("common.anyChannel")}</option>
          {channels.map((channel) => (
            <option key={channel.id} value={channel.id}>
              {channel.title}
            </option>
          ))}
        </SelectChip>
      )}
      {shown("duration") && (
        <SelectChip
          label={t("filters.duration")}
          value={value.duration}
          onChange={(event) => set("duration", event.target.value as FilterState["duration"])}
        >
          {DURATION_OPTIONS.map(({ value: duration, label }) => (
            <option key={duration} value={duration}>
              {t(label)}
            </option>
          ))}
        </SelectChip>
      )}
      {shown("contentType") && (
        <ContentTypeSelect value={value.contentTypes} types={types} onChange={(contentTypes) => set("contentTypes", contentTypes)} />
      )}
      {!noUnwatched && (
        <>
          <Divider />
          <UnwatchedToggle />
        </>
      )}
      {canReset(value, show) && (
        <Button variant="ghost" size="sm" onClick={() => onChange(EMPTY_FILTERS)}>
          <X size={14} aria-hidden />
          {t("filters.reset")}
        </Button>
      )}
    </div>
  );
}
