// Russian and English titles of the catalogue's categories; the Ukrainian
// title is the one the server sends.
export const CATEGORY_TITLES: Readonly<Record<string, { ru: string; en: string }>> = {
  sermons: { ru: "Проповеди", en: "Sermons" },
  "bible-study": { ru: "Библейские исследования", en: "Bible studies" },
  "sabbath-school": { ru: "Субботняя школа", en: "Sabbath School" },
  interviews: { ru: "Интервью и дискуссии", en: "Interviews and discussions" },
  family: { ru: "Семья и отношения", en: "Family and relationships" },
  youth: { ru: "Молодёжь", en: "Youth" },
  health: { ru: "Здоровье", en: "Health" },
  prophecy: { ru: "Библейские пророчества", en: "Bible prophecy" },
  "church-history": { ru: "История", en: "History" },
  mission: { ru: "Миссионерство", en: "Mission" },
  qa: { ru: "Вопросы и ответы", en: "Questions and answers" },
  testimonies: { ru: "Свидетельства", en: "Testimonies" },
  documentaries: { ru: "Документальные материалы", en: "Documentaries" },
  shorts: { ru: "Короткие видео", en: "Short videos" },
  other: { ru: "Другое", en: "Other" },
  "khudozhni-filmy": { ru: "Художественные фильмы", en: "Feature films" },
  muzyka: { ru: "Музыка", en: "Music" },
  "chytannya-bibliyi": { ru: "Чтение Библии", en: "Bible reading" },
  audioknyhy: { ru: "Аудиокниги", en: "Audiobooks" },
  "kakraoke-fonohramy": { ru: "Караоке/фонограммы", en: "Karaoke/backing tracks" },
  "dytyachi-prohramy": { ru: "Детские программы", en: "Children's programmes" },
  "zhestovoyu-movoyu": { ru: "На жестовом языке", en: "In sign language" },
  osvita: { ru: "Образование", en: "Education" },
};

/** The category's title in the given interface language, or `fallback`
 *  (the server's Ukrainian title) when the table has none. */
export function categoryTitle(language: string, slug: string, fallback: string): string {
  if (language !== "ru" && language !== "en") return fallback;
  return Object.hasOwn(CATEGORY_TITLES, slug) ? CATEGORY_TITLES[slug]![language] : fallback;
}
