// The followed speakers and topics: a module store read once when the script
// starts and written whole after every change.
import { createLocalStore } from "../kit/localStore";
import { readStored, writeStored } from "../kit/storage";
import { useStore } from "../kit/store";

export const FOLLOWS_KEY = "follows.v1";
export const FOLLOWS_LIMIT = 30;

export interface Follow {
  kind: "person" | "topic";
  slug: string;
  /** The title shown when the viewer pressed follow. */
  title: string;
}

/** What toggleFollow needs of a tag: a `Tag` or a `Follow` will do. */
export type Followable = Pick<Follow, "kind" | "slug" | "title">;

const sameTag = (a: Pick<Follow, "kind" | "slug">, b: Pick<Follow, "kind" | "slug">) => a.kind === b.kind && a.slug === b.slug;

/** A stored value turned into a follows list: well-formed entries, each tag once, at most 30. */
export function readFollows(value: unknown): Follow[] {
  if (!Array.isArray(value)) return [];
  const follows: Follow[] = [];
  for (const element of value) {
    if (follows.length === FOLLOWS_LIMIT) break;
    if (typeof element !== "object" || element === null) continue;
    const { kind, slug, title } = element as Record<string, unknown>;
    if ((kind !== "person" && kind !== "topic") || typeof slug !== "string" || typeof title !== "string") continue;
    const follow: Follow = { kind, slug, title };
    if (!follows.some((other) => sameTag(other, follow))) follows.push(follow);
  }
  return follows;
}

export function isFollowing(follows: readonly Follow[], tag: Pick<Follow, "kind" | "slug">): boolean {
  return follows.some((follow) => sameTag(follow, tag));
}

// Clearing all local data empties the list in this page too.
const follows = createLocalStore<Follow[]>(readFollows(readStored(FOLLOWS_KEY, [])), () => []);

/** The follows list, oldest first; the caller re-renders when it changes. */
export function useFollows(): Follow[] {
  return useStore(follows);
}

/** Unfollows a followed tag; follows another while fewer than 30 are followed. */
export function toggleFollow(tag: Followable): void {
  const list = follows.get();
  let next: Follow[];
  if (isFollowing(list, tag)) next = list.filter((follow) => !sameTag(follow, tag));
  else if (list.length < FOLLOWS_LIMIT) next = [...list, { kind: tag.kind, slug: tag.slug, title: tag.title }];
  else return;
  follows.set(next);
  writeStored(FOLLOWS_KEY, next);
}
