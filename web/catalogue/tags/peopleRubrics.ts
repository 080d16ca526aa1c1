// Speakers and topics: the rubrics speakers are grouped into, the counts the
// lists show, and the names speakers are listed by.
import type { Tag, TagCategoryCount } from "../records";

export type RubricRole = "any" | "guest" | "host";

export interface PeopleRubric {
  /** Also the suffix of the label key "people.groups.". */
  key: string;
  slugs: readonly string[];
  role: RubricRole;
}

export const PEOPLE_RUBRICS: readonly PeopleRubric[] = [
  { key: "sermons", slugs: ["sermons"], role: "any" },
  { key: "bibleStudy", slugs: ["bible-study"], role: "any" },
  { key: "qa", slugs: ["qa"], role: "any" },
  { key: "interviews", slugs: ["interviews"], role: "guest" },
  { key: "sabbathSchool", slugs: ["sabbath-school"], role: "any" },
  { key: "audiobooks", slugs: ["audioknyhy"], role: "any" },
  { key: "music", slugs: ["muzyka", "kakraoke-fonohramy"], role: "any" },
  { key: "hosts", slugs: ["interviews"], role: "host" },
];

export const OTHER_GROUP = "other";

/** The grid of speaker and topic tiles. */
export const TAG_GRID_CLASS = "grid grid-cols-[repeat(auto-fill,minmax(230px,1fr))] gap-3";

/** A speaker joins a rubric with at least this share of all their videos. */
const RUBRIC_SHARE = 0.02;

export interface PeopleGroupMember {
  tag: Tag;
  name: string;
  /** The speaker's videos in the group; for "other" all of them. */
  videos: number;
}

export interface PeopleGroup {
  key: string;
  people: PeopleGroupMember[];
}

export interface PersonRubricTab {
  /** The rubric key, or "cat:" and a category slug outside every rubric. */
  key: string;
  /** The rubric key; none for a category tab. */
  group?: string;
  slugs: readonly string[];
  /** "guest" or "host"; none for "any" and category tabs. */
  role?: "guest" | "host";
  videos: number;
}

function countFor(entry: TagCategoryCount, role: RubricRole): number {
  const hosted = entry.hosted ?? 0;
  if (role === "host") return hosted;
  if (role === "guest") return entry.videos - hosted;
  return entry.videos;
}

/** A speaker's videos that count for the rubric. */
export function rubricCount(tag: Tag, rubric: PeopleRubric): number {
  let sum = 0;
  for (const entry of tag.categories ?? []) if (rubric.slugs.includes(entry.slug)) sum += countFor(entry, rubric.role);
  return sum;
}

/**
 * The tag as counted in the given languages: null when none of its videos is
 * in them; unchanged when it does not say its languages.
 */
export function restrictTagToLanguages(tag: Tag, languages: readonly string[]): Tag | null {
  if (!tag.byLanguage) return tag;
  const wanted = new Set(languages);
  let total = 0;
  for (const entry of tag.byLanguage) if (wanted.has(entry.language)) total += entry.videos;
  if (total === 0) return null;
  const merged = new Map<string, TagCategoryCount>();
  for (const entry of tag.categories ?? []) {
    if (entry.language !== undefined && !wanted.has(entry.language)) continue;
    const earlier = merged.get(entry.slug);
    if (earlier) {
      earlier.videos += entry.videos;
      earlier.hosted = (earlier.hosted ?? 0) + (entry.hosted ?? 0);
    } else {
      merged.set(entry.slug, { slug: entry.slug, videos: entry.videos, hosted: entry.hosted ?? 0 });
    }
  }
  return { ...tag, videos: total, categories: [...merged.values()] };
}

function capitalised(word: string): boolean {
  return /^\p{Lu}/u.test(word) && word !== word.toLocaleUpperCase();
}

/** "Ivan Petrenko" listed as "Petrenko Ivan": the first word goes last when the first and last are capitalised. */
export function personDisplayName(title: string): string {
  const trimmed = title.trim();
  const words = trimmed.split(/\s+/);
  if (words.length < 2 || !capitalised(words[0]!) || !capitalised(words.at(-1)!)) return trimmed;
  return [...words.slice(1), words[0]].join(" ");
}

const collator = new Intl.Collator("uk");

/** The speakers in their rubrics, and in "other" those that join none; empty groups left out. */
export function groupPeople(tags: readonly Tag[], sort: TagSort): PeopleGroup[] {
  const groups: PeopleGroup[] = [...PEOPLE_RUBRICS.map((rubric) => rubric.key), OTHER_GROUP].map((key) => ({ key, people: [] }));
  const other = groups.at(-1)!;
  for (const tag of tags) {
    const name = personDisplayName(tag.title);
    const total = tag.videos ?? 0;
    const needed = Math.ceil(total * RUBRIC_SHARE);
    let joined = false;
    PEOPLE_RUBRICS.forEach((rubric, index) => {
      const videos = rubricCount(tag, rubric);
      if (videos <= 0 || videos < needed) return;
      groups[index]!.people.push({ tag, name, videos });
      joined = true;
    });
    if (!joined) other.people.push({ tag, name, videos: total });
  }
  const byName = (a: PeopleGroupMember, b: PeopleGroupMember) => collator.compare(a.name, b.name);
  const order = sort === "videos" ? (a: PeopleGroupMember, b: PeopleGroupMember) => b.videos - a.videos || byName(a, b) : byName;
  return groups.filter((group) => group.people.length > 0).map((group) => ({ ...group, people: group.people.sort(order) }));
}

/** The tabs of a speaker's page: the rubrics they have videos in, then their categories outside every rubric. */
export function personRubrics(tag: Tag): PersonRubricTab[] {
  const tabs: PersonRubricTab[] = [];
  for (const rubric of PEOPLE_RUBRICS) {
    const videos = rubricCount(tag, rubric);
    if (videos <= 0) continue;
    const tab: PersonRubricTab = { key: rubric.key, group: rubric.key, slugs: rubric.slugs, videos };
    if (rubric.role !== "any") tab.role = rubric.role;
    tabs.push(tab);
  }
  // Counts per language of one category make one tab.
  const inRubrics = new Set(PEOPLE_RUBRICS.flatMap((rubric) => rubric.slugs));
  const others = new Map<string, number>();
  for (const entry of tag.categories ?? []) {
    if (!inRubrics.has(entry.slug)) others.set(entry.slug, (others.get(entry.slug) ?? 0) + entry.videos);
  }
  for (const [slug, videos] of others) if (videos > 0) tabs.push({ key: `cat:${slug}`, slugs: [slug], videos });
  return tabs;
}

export type TagSort = "name" | "videos";

/** A stored sort: "videos", or "name" for anything else. */
export function readTagSort(value: unknown): TagSort {
  return value === "videos" ? "videos" : "name";
}

/** Topics by title in the Ukrainian way, or by their videos and then by title. */
export function sortTopics(tags: readonly Tag[], sort: TagSort): Tag[] {
  const byTitle = (a: Tag, b: Tag) => collator.compare(a.title, b.title);
  return [...tags].sort(sort === "videos" ? (a, b) => (b.videos ?? 0) - (a.videos ?? 0) || byTitle(a, b) : byTitle);
}
