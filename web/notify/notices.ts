// What a poller's run says about what it found: the notifications to show, in
// the language of the translation function it is given. Pure: the hooks poll,
// store and send.
import type { TFunction } from "i18next";
import type { Video } from "../catalogue";
import type { Follow } from "../library";

/** More fresh videos than this in one run make one summary notification. */
export const SUMMARY_AFTER = 3;

export interface Notice {
  title: string;
  body: string;
}

export type Finding =
  /** Favourite channels: streams that went live, and fresh uploads newest first. */
  | { kind: "favorites"; started: readonly Video[]; fresh: readonly Video[] }
  /** Follows: fresh videos newest first, each named after the follow that found it. */
  | { kind: "follows"; fresh: readonly Video[]; names: ReadonlyMap<string, string> }
  /** Reminded streams that are about to start, and those whose recording is available. */
  | { kind: "reminders"; starting: readonly Video[]; finished: readonly Video[] };

export interface FollowedVideos {
  /** Each video once, at its first place in follow order. */
  videos: Video[];
  /** The name each video is announced under: the first follow that returned it. */
  names: Map<string, string>;
}

/** The answers of the follows, in follow order, merged into one list. */
export function mergeFollowAnswers(follows: readonly Follow[], answers: readonly (readonly Video[])[]): FollowedVideos {
  const videos: Video[] = [];
  const names = new Map<string, string>();
  follows.forEach((follow, index) => {
    for (const video of answers[index] ?? []) {
      if (names.has(video.id)) continue;
      names.set(video.id, follow.title || video.channelTitle);
      videos.push(video);
    }
  });
  return { videos, names };
}

/** The distinct texts, in order of first appearance, joined with ", ". */
export function listOnce(texts: readonly string[]): string {
  return [...new Set(texts)].join(", ");
}

const oneEach = (videos: readonly Video[], title: (video: Video) => string): Notice[] =>
  videos.map((video) => ({ title: title(video), body: video.title }));

/** One notice per fresh video or, past SUMMARY_AFTER, one summary that names every source once. */
function freshNotices(fresh: readonly Video[], source: (video: Video) => string, one: (source: string) => string, many: (count: number) => string): Notice[] {
  if (fresh.length > SUMMARY_AFTER) return [{ title: many(fresh.length), body: listOnce(fresh.map(source)) }];
  return oneEach(fresh, (video) => one(source(video)));
}

/** The notifications for one run's finding, in the order they go out. */
export function noticesFor(finding: Finding, t: TFunction): Notice[] {
  switch (finding.kind) {
    case "favorites":
      return [
        ...oneEach(finding.started, (video) => t("notify.liveTitle", { channel: video.channelTitle })),
        ...freshNotices(
          finding.fresh,
          (video) => video.channelTitle,
          (channel) => t("notify.newTitle", { channel }),
          (count) => t("notify.manyTitle", { count }),
        ),
      ];
    case "follows":
      return freshNotices(
        finding.fresh,
        (video) => finding.names.get(video.id) ?? video.channelTitle,
        (name) => t("notify.tagTitle", { name }),
        (count) => t("notify.manyTagsTitle", { count }),
      );
    case "reminders":
      return [
        ...oneEach(finding.starting, (video) => t("notify.reminderTitle", { channel: video.channelTitle })),
        ...oneEach(finding.finished, (video) => t("notify.reminderRecordTitle", { channel: video.channelTitle })),
      ];
  }
}
