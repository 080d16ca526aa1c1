// Notifies new uploads of the favourite channels and their streams that went
// live, checking every 10 minutes while a switch is on.
import { useEffect } from "react";
import { useTranslation } from "react-i18next";
import { catalogue, type VideoPage } from "../catalogue";
import { useLibrarySelector, type Library } from "../library";
import type { Settings } from "../kit/settings";
import { useSettingsSelector } from "../kit/SettingsProvider";
import { NOTIFIER_PERIOD_MS, WITHIN_HOURS } from "./constants";
import { noticesFor } from "./notices";
import { sendNotices } from "./notify";
import { diffNotifyState } from "./notifyState";
import { FAVORITES_STATE_KEY, readNotifyState, writeNotifyState } from "./storedNotifyState";
import { startPoller } from "./startPoller";

const UPLOADS_LIMIT = 100;
const LIVE_LIMIT = 50;

const NO_VIDEOS: VideoPage = { items: [], nextCursor: null };

const selectSwitches = (settings: Settings) => settings.notifications;
const selectFavoriteIds = (library: Library) => library.favoriteChannels.map((entry) => entry.id);
const sameIds = (a: string[], b: string[]) => a.join(",") === b.join(",");

export function useFavoriteChannelNotifier(): void {
  const { newVideos, live } = useSettingsSelector(selectSwitches);
  const favoriteIds = useLibrarySelector(selectFavoriteIds, sameIds);
  const { t } = useTranslation();

  useEffect(() => {
    if (!newVideos && !live) {
      writeNotifyState(FAVORITES_STATE_KEY, null);
      return undefined;
    }
    if (catalogue.isDemo) return undefined;
    const watched = new Set(favoriteIds);
    return startPoller(NOTIFIER_PERIOD_MS, async (stillWanted) => {
      // Favourites are picked here, so the requests name no channels and no languages.
      const [uploads, streams] = await Promise.all([
        newVideos ? catalogue.listVideos({ withinHours: WITHIN_HOURS, excludeUpcoming: true, limit: UPLOADS_LIMIT }) : NO_VIDEOS,
        live ? catalogue.listVideos({ liveStatus: "live", limit: LIVE_LIMIT }) : NO_VIDEOS,
      ]);
      if (!stillWanted()) return;
      const previous = readNotifyState(FAVORITES_STATE_KEY);
      const { state, fresh, started } = diffNotifyState(previous, uploads.items, streams.items, watched, { newVideos, live }, Date.now());
      writeNotifyState(FAVORITES_STATE_KEY, state);
      sendNotices(noticesFor({ kind: "favorites", started, fresh }, t));
    });
  }, [newVideos, live, favoriteIds, t]);
}
