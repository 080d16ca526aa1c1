import type { TFunction } from "i18next";
import { formatCount } from "../format";

const COMPACT_FROM = 10_000;

/** "12.3K subscribers" from 10000 on; below, the plural form chosen by the count. */
export function subscriberText(t: TFunction, count: number, language: string): string {
  const value = formatCount(count, language);
  return count >= COMPACT_FROM ? t("channels.subscribersCompact", { value }) : t("channels.subscribers", { count, value });
}
