// The interface texts in the three interface languages, in the resource shape
// i18next takes: language, the single namespace "translation", then the table.
import type { Resource } from "i18next";
import { en } from "./en";
import { ru } from "./ru";
import { uk } from "./uk";

export type { TranslationTable } from "./uk";

export const RESOURCES = {
  uk: { translation: uk },
  ru: { translation: ru },
  en: { translation: en },
} satisfies Resource;
