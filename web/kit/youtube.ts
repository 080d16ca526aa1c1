// YouTube ids and watch-page addresses.

const YOUTUBE_ID = /^[A-Za-z0-9_-]{11}$/;

export function isYoutubeId(text: string): boolean {
  return YOUTUBE_ID.test(text);
}

/** The video's watch page on YouTube, starting at `startSeconds` when past 0 s. */
export function youtubeWatchUrl(youtubeId: string, startSeconds = 0): string {
  const start = Math.floor(startSeconds);
  const address = `https://www.youtube.com/watch?v=${encodeURIComponent(youtubeId)}`;
  return start > 0 ? `${address}&t=${encodeURIComponent(`${start}s`)}` : address;
}
