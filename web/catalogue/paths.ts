// The addresses of the pages that take an id, a slug or a query, built in one
// place: every link and navigation to such a page takes its path from here,
// so each stays in step with its route (web/app/routes.tsx). Fixed addresses
// ("/library", "/settings") are written where they are used.
const part = encodeURIComponent;

export const watchPath = (id: string) => `/watch/${part(id)}`;
/** The watch page of a video played from a playlist. */
export const playlistWatchPath = (videoId: string, playlistId: string) => `${watchPath(videoId)}?list=${part(playlistId)}`;
export const channelPath = (id: string) => `/channels/${part(id)}`;
export const playlistPath = (id: string) => `/playlists/${part(id)}`;
export const categoryPath = (slug: string) => `/categories/${part(slug)}`;
export const collectionPath = (slug: string) => `/collections/${part(slug)}`;
/** A speaker's page; with a group, the one its tile was found under. */
export const personPath = (slug: string, group?: string) => `/people/${part(slug)}${group === undefined ? "" : `?group=${part(group)}`}`;
export const topicPath = (slug: string) => `/topics/${part(slug)}`;
export const liveTvPath = (slug: string) => `/live/tv/${part(slug)}`;

export const SEARCH_PATH = "/search";
export const searchPath = (query: string) => `${SEARCH_PATH}?q=${part(query)}`;
