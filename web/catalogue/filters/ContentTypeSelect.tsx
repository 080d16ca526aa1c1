import clsx from "clsx";
import { ChevronDown } from "lucide-react";
import { useTranslation } from "react-i18next";
import { CHIP_OFF, CHIP_ON } from "../../kit/ui/chips";
import { Menu, MenuCheckItem, MenuContent, MenuTrigger } from "../../kit/ui";
import type { ContentType } from "../records";
import { CONTENT_TYPE_LABELS, selectedContentTypes, toggleContentType } from "./filterState";

export interface ContentTypeSelectProps {
  value: readonly ContentType[];
  onChange(value: ContentType[]): void;
  /** The offered types, in order. */
  types: readonly ContentType[];
}

/** A multi-select of content types in a menu that stays open while choosing. */
export function ContentTypeSelect({ value, onChange, types }: ContentTypeSelectProps) {
  const { t } = useTranslation();
  const selected = selectedContentTypes(value, types);
  const partial = selected.length > 0 && selected.length < types.length;
  return (
    <Menu modal={false}>
      <MenuTrigger
        aria-label={t("filters.contentType")}
        className={clsx(
          "inline-flex h-8 max-w-64 items-center gap-1.5 rounded-full border pr-2.5 pl-3.5 text-[13px] font-medium transition-colors duration-150 focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-accent",
          partial ? CHIP_ON : CHIP_OFF,
        )}
      >
        <span className="truncate">
          {partial ? selected.map((type) => t(CONTENT_TYPE_LABELS[type])).join(", ") : t("filters.contentType")}
        </span>
        <ChevronDown size={14} aria-hidden className="shrink-0" />
      </MenuTrigger>
      <MenuContent align="start">
        {types.map((type) => (
          <MenuCheckItem
            key={type}
            checked={selected.includes(type)}
            onSelect={(event) => {
              event.preventDefault();
              onChange(toggleContentType(value, types, type));
            }}
          >
            {t(CONTENT_TYPE_LABELS[type])}
          </MenuCheckItem>
        ))}
      </MenuContent>
    </Menu>
  );
}
