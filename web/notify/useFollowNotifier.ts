// Notifies new videos of the followed speakers and topics, checking every 10
// minutes while its switch is on and someone is followed.
import { useEffect, useRef } from "react";
import { useTranslation } from "react-i18next";
import { catalogue, type Video } from "../catalogue";
import { useFollows, type Follow } from "../library";
import type { Settings } from "../kit/settings";
import { useSettingsSelector } from "../kit/SettingsProvider";
import { NOTIFIER_PERIOD_MS, SUMMARY_AFTER, WITHIN_HOURS } from "./constants";
import { listOnce, notify } from "./notify";
import { diffNotifyState } from "./notifyState";
import { FOLLOWS_STATE_KEY, readNotifyState, writeNotifyState } from "./storedNotifyState";
import { startPoller } from "./startPoller";

const PER_FOLLOW_LIMIT = 20;

const selectTagsSwitch = (settings: Settings) => settings.notifications.tags;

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

export function useFollowNotifier(): void {
  const tags = useSettingsSelector(selectTagsSwitch);
  const follows = useFollows();
  const { t } = useTranslation();
  // Each run takes the follows as they are when it runs.
  const latestFollows = useRef(follows);
  useEffect(() => {
    latestFollows.current = follows;
  }, [follows]);

  const active = tags && follows.length > 0;
  const followKey = follows.map((follow) => `${follow.kind}:${follow.slug}`).join(",");

  useEffect(() => {
    if (!active) {
      writeNotifyState(FOLLOWS_STATE_KEY, null);
      return undefined;
    }
    if (catalogue.isDemo) return undefined;
    return startPoller(NOTIFIER_PERIOD_MS, async (stillWanted) => {
      const current = latestFollows.current;
      const answers = await Promise.all(
        current.map((follow) =>
          catalogue.listVideos({ tagSlug: follow.slug, withinHours: WITHIN_HOURS, excludeUpcoming: true, limit: PER_FOLLOW_LIMIT }),
        ),
      );
      if (!stillWanted()) return;
      const { videos, names } = mergeFollowAnswers(
        current,
        answers.map((answer) => answer.items),
      );
      const previous = readNotifyState(FOLLOWS_STATE_KEY);
      // Every merged video came through a follow, so every one is watched.
      const channels = new Set(videos.map((video) => video.channelId));
      const { state, fresh } = diffNotifyState(previous, videos, [], channels, { newVideos: true, live: false }, Date.now());
      writeNotifyState(FOLLOWS_STATE_KEY, state);

      const nameOf = (video: Video) => names.get(video.id) ?? video.channelTitle;
      if (fresh.length > SUMMARY_AFTER) {
        notify(t("notify.manyTagsTitle", { count: fresh.length }), listOnce(fresh.map(nameOf)));
      } else {
        for (const video of fresh) notify(t("notify.tagTitle", { name: nameOf(video) }), video.title);
      }
    });
    // The follow list restarts the poller only when who is followed changes.
  }, [active, followKey, t]);
}
