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

type Failure = "video" | "noPlayer";

// In the viewer's language (English when it is none of the three). Without
// the YouTube player, mostly offline, the page says so and what to do.
const ERROR_TEXTS: Record<Failure, Record<string, string>> = {
  video: {
    en: "This video can't be watched in the app",
    uk: "Це відео не можна переглянути в застосунку",
    ru: "Это видео нельзя посмотреть в приложении",
  },
  noPlayer: {
    en: "The YouTube player could not be loaded. Check the internet connection, or watch the video on YouTube.",
    uk: "Не вдалося завантажити програвач YouTube. Перевірте з’єднання з інтернетом або перегляньте відео на YouTube.",
    ru: "Не удалось загрузить проигрыватель YouTube. Проверьте подключение к интернету или посмотрите видео на YouTube.",
  },
};

const settings = __PLAYER_PAGE_SETTINGS__;
const query = readPageQuery(location.search);
let control: ((command: PlayerCommand) => void) | null = null;
// Commands before the player is ready have nothing to act on.
const channel = openParentChannel(window, settings.parentOrigins, (command) => control?.(command));
const reports = createPlayerReports(channel);

function fail(failure: Failure) {
  const view = document.getElementById("error")!;
  const texts = ERROR_TEXTS[failure];
  view.textContent = texts[navigator.language.slice(0, 2)] ?? texts.en!;
  view.hidden = false;
  reports.error();
}

if (query.videoId === null) {
  fail("video");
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
          onError: () => fail("video"),
        },
      });
    },
    () => fail("noPlayer"),
  );
}
