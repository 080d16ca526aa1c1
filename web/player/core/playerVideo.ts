/** The video the player holds. */
export interface PlayerVideo {
  /** Catalogue id. */
  id: string;
  /** The 11-character YouTube id. */
  youtubeId: string;
  title: string;
  channelTitle: string;
}
