import { readPageQuery, type PlayerCommand } from "../protocol/playerProtocol";
import { openParentChannel } from "./parentChannel";
import { createPlayerControl } from "./playerControl";
import { createPlayerReports } from "./playerReports";
import { loadYoutubeApi } from "./youtubeApi";

interface PlayerPageSettings {
  youtubeApiUrl: string;
  parentOrigins: string[];
}

declare const __PLAYER_PAGE_SETTINGS__: PlayerPageSettings;

const ERROR_TEXTS: Record<string, string> = {
  en: "This video can't be watched in the app",
  uk: "Це відео не можна переглянути в застосунку",
  ru: "Это видео нельзя посмотреть в приложении",
};

const settings = __PLAYER_PAGE_SETTINGS__;
const query = readPageQuery(location.search);
let control: ((command: PlayerCommand) => void) | null = null;
// Commands before the player is ready have nothing to act on.
const channel = openParentChannel(window, settings.parentOrigins, (command) => control?.(command));
const reports = createPlayerReports(channel);

function fail() {
  const view = document.getElementById("error")!;
  view.textContent = ERROR_TEXTS[navigator.language.slice(0, 2)] ?? ERROR_TEXTS.en!;
  view.hidden = false;
  reports.error();
}

if (query.videoId === null) {
  fail();
} else {
  const videoId = query.videoId;
  loadYoutubeApi(settings.youtubeApiUrl).then(
    (api) => {
      new api.Player(document.getElementById("player")!, {
        videoId,
        width: "100%",
        height: "100%",
        playerVars: {
          start: query.start,
          fs: query.fullscreenButton ? 1 : 0,
          playsinline: 1,
          rel: 0,
          enablejsapi: 1,
          origin: location.origin,
        },
        events: {
          onReady: ({ target }) => {
            control = createPlayerControl(target, () => reports.progress(target));
            reports.ready();
          },
          onStateChange: ({ target, data }) => reports.state(target, data),
          onPlaybackRateChange: ({ data }) => reports.rate(data),
          onError: fail,
        },
      });
    },
    fail,
  );
}
