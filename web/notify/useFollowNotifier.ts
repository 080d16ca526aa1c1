// Notifies new videos of the followed speakers and topics, checking every 10
// minutes while its switch is on and someone is followed.
import { useEffect, useRef } from "react";
import { useTranslation } from "react-i18next";
import { catalogue } from "../catalogue";
import { useFollows } from "../library";
import type { Settings } from "../kit/settings";
import { useSettingsSelector } from "../kit/SettingsProvider";
import { NOTIFIER_PERIOD_MS, WITHIN_HOURS } from "./constants";
import { mergeFollowAnswers, noticesFor } from "./notices";
import { sendNotices } from "./notify";
import { diffNotifyState } from "./notifyState";
import { FOLLOWS_STATE_KEY, readNotifyState, writeNotifyState } from "./storedNotifyState";
import { startPoller } from "./startPoller";

const PER_FOLLOW_LIMIT = 20;

const selectTagsSwitch = (settings: Settings) => settings.notifications.tags;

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
      sendNotices(noticesFor({ kind: "follows", fresh, names }, t));
    });
    // The follow list restarts the poller only when who is followed changes.
  }, [active, followKey, t]);
}
