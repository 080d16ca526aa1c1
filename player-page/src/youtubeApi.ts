// The part of the YouTube IFrame Player API this page uses.

export interface YouTubePlayer {
  playVideo(): void;
  pauseVideo(): void;
  seekTo(seconds: number, allowSeekAhead: boolean): void;
  getCurrentTime(): number;
  getDuration(): number;
  setPlaybackRate(rate: number): void;
  getPlaybackRate(): number;
  mute(): void;
  unMute(): void;
  isMuted(): boolean;
  setVolume(volume: number): void;
  getVolume(): number;
  getPlayerState(): number;
}

export interface YouTubeEvent<T> {
  target: YouTubePlayer;
  data: T;
}

export interface YouTubePlayerOptions {
  videoId: string;
  width: string;
  height: string;
  playerVars: Record<string, string | number>;
  events: {
    onReady(event: YouTubeEvent<undefined>): void;
    onStateChange(event: YouTubeEvent<number>): void;
    onPlaybackRateChange(event: YouTubeEvent<number>): void;
    onError(event: YouTubeEvent<number>): void;
  };
}

export interface YouTubeApi {
  Player: new (element: HTMLElement, options: YouTubePlayerOptions) => YouTubePlayer;
}

declare global {
  interface Window {
    YT?: YouTubeApi;
    onYouTubeIframeAPIReady?: () => void;
  }
}

/** Loads the API script from `url`; settles when the API calls back or the script fails. */
export function loadYoutubeApi(url: string): Promise<YouTubeApi> {
  return new Promise((resolve, reject) => {
    window.onYouTubeIframeAPIReady = () => {
      if (window.YT) resolve(window.YT);
      else reject(new Error("the player API named no YT"));
    };
    const script = document.createElement("script");
    script.src = url;
    script.async = true;
    script.addEventListener("error", () => reject(new Error(`the player API did not load from ${url}`)));
    document.head.append(script);
  });
}
