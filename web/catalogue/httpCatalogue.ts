import { ApiError } from "./apiError";
import { MAX_IDS_PER_REQUEST, type CatalogueClient } from "./catalogueClient";
import {
  byId,
  bySlug,
  distinctBy,
  isJsonObject,
  readCategory,
  readChannel,
  readCollection,
  readComment,
  readList,
  readPageToken,
  readPlaylist,
  readTag,
  readVideo,
  readVideoDetail,
  readVideoStats,
  type Reader,
} from "./recordReaders";
import { videoQueryParams } from "./videoQueryParams";

export const REQUEST_TIMEOUT_MS = 15000;
export const MAX_EXCLUDED_IDS = 80;

const NETWORK_MESSAGE = "Немає з'єднання із сервером каталогу";
const BAD_ANSWER_MESSAGE = "Несподівана відповідь сервера каталогу";

export interface ApiAnswer {
  status: number;
  /** The parsed JSON body; undefined when the body was not JSON. */
  body: unknown;
}

export const nonEmptyText = (value: unknown): value is string => typeof value === "string" && value !== "";

function parseJson(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}

/** The failure of an answer: the server's code and message when its body has them. */
export function failedAnswer(status: number, body: unknown): ApiError {
  const error = isJsonObject(body) && isJsonObject(body.error) ? body.error : {};
  return new ApiError(
    status,
    nonEmptyText(error.code) ? error.code : "http_error",
    nonEmptyText(error.message) ? error.message : `HTTP ${status}`,
  );
}

export interface ApiRequest {
  path: string;
  params?: URLSearchParams;
  /** Sent as a JSON body with a POST; a GET without it. */
  json?: unknown;
  timeoutMs: number;
  /** The message of the "network" failure. */
  networkMessage: string;
}

/** The one request to the catalogue API. No answer within the timeout (or no
 *  connection at all) is the "network" failure; any status is an answer. */
export async function apiFetch(apiUrl: string, { path, params, json, timeoutMs, networkMessage }: ApiRequest): Promise<ApiAnswer> {
  const search = params?.toString() ?? "";
  const url = search === "" ? apiUrl + path : `${apiUrl}${path}?${search}`;
  const init: RequestInit =
    json === undefined
      ? { headers: { accept: "application/json" } }
      : { method: "POST", headers: { accept: "application/json", "content-type": "application/json" }, body: JSON.stringify(json) };
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), timeoutMs);
  let status: number;
  let text: string;
  try {
    const response = await fetch(url, { ...init, signal: controller.signal });
    status = response.status;
    // The body counts as part of the answer: a connection that drops or
    // stalls while it streams is no answer either.
    text = await response.text();
  } catch {
    throw new ApiError(0, "network", networkMessage);
  } finally {
    clearTimeout(timer);
  }
  return { status, body: parseJson(text) };
}

/** The one GET of the catalogue API: a status outside 2xx is a failure. */
export async function apiGet(apiUrl: string, path: string, params?: URLSearchParams): Promise<ApiAnswer> {
  const answer = await apiFetch(apiUrl, { path, params, timeoutMs: REQUEST_TIMEOUT_MS, networkMessage: NETWORK_MESSAGE });
  if (answer.status < 200 || answer.status > 299) throw failedAnswer(answer.status, answer.body);
  return answer;
}

// A success whose body lacks the envelope the operation needs, or whose one
// record cannot be read, fails like any other bad answer, so its query ends
// in the error state.
function badAnswer(answer: ApiAnswer): ApiError {
  return new ApiError(answer.status, "invalid_response", BAD_ANSWER_MESSAGE);
}

// Reading recurses into nested records (a comment's replies); an answer
// nested deep enough to exhaust the stack is a bad answer too.
function reading<T>(answer: ApiAnswer, read: () => T): T {
  try {
    return read();
  } catch (error) {
    if (error instanceof RangeError) throw badAnswer(answer);
    throw error;
  }
}

/** The readable records of `items`; the others are left out. */
function itemsOf<T>(answer: ApiAnswer, read: Reader<T>): T[] {
  const { body } = answer;
  if (!isJsonObject(body) || !Array.isArray(body.items)) throw badAnswer(answer);
  const items = body.items;
  return reading(answer, () => readList(items, read));
}

/** The readable records of `items`, each once: a list names a record once,
 *  unlike a playlist, which may hold a video twice. */
function distinctItemsOf<T>(answer: ApiAnswer, read: Reader<T>, key: (record: T) => string): T[] {
  return distinctBy(itemsOf(answer, read), key);
}

/** The record of `item`, or null where the answer says there is none. */
function itemOf<T>(answer: ApiAnswer, read: Reader<T>): T | null {
  const { body } = answer;
  if (!isJsonObject(body) || !("item" in body)) throw badAnswer(answer);
  if (body.item === null) return null;
  const item = body.item;
  const record = reading(answer, () => read(item));
  if (record === null) throw badAnswer(answer);
  return record;
}

async function nullOn404<T>(work: Promise<T>): Promise<T | null> {
  try {
    return await work;
  } catch (error) {
    if (error instanceof ApiError && error.status === 404) return null;
    throw error;
  }
}

const segment = encodeURIComponent;

export function createHttpCatalogue(apiUrl: string): CatalogueClient {
  const get = (path: string, params?: URLSearchParams) => apiGet(apiUrl, path, params);

  return {
    isDemo: false,

    async listVideos(query) {
      const answer = await get("/v1/videos", videoQueryParams(query));
      const items = distinctItemsOf(answer, readVideo, byId);
      return { items, nextCursor: readPageToken((answer.body as { nextCursor?: unknown }).nextCursor) };
    },

    getVideo: (id) => nullOn404(get(`/v1/videos/${segment(id)}`).then((answer) => itemOf(answer, readVideoDetail))),

    getVideoStats: (id) => nullOn404(get(`/v1/videos/${segment(id)}/stats`).then((answer) => itemOf(answer, readVideoStats))),

    async listComments(id, page) {
      const params = new URLSearchParams();
      if (page) params.set("page", page);
      const answer = await get(`/v1/videos/${segment(id)}/comments`, params);
      const items = distinctItemsOf(answer, readComment, byId);
      const body = answer.body as { nextPageToken?: unknown; disabled?: unknown };
      return { items, nextPageToken: readPageToken(body.nextPageToken), disabled: body.disabled === true };
    },

    async getVideosByIds(ids) {
      if (ids.length === 0) return [];
      const params = new URLSearchParams();
      params.set("ids", ids.slice(0, MAX_IDS_PER_REQUEST).join(","));
      params.set("limit", String(MAX_IDS_PER_REQUEST));
      return itemsOf(await get("/v1/videos", params), readVideo);
    },

    listChannels: async () => distinctItemsOf(await get("/v1/channels"), readChannel, byId),

    getChannel: (id) => nullOn404(get(`/v1/channels/${segment(id)}`).then((answer) => itemOf(answer, readChannel))),

    listCategories: async () => distinctItemsOf(await get("/v1/categories"), readCategory, bySlug),

    listTags: async (kind) => distinctItemsOf(await get("/v1/tags", new URLSearchParams({ kind })), readTag, bySlug),

    listCollections: async (home) =>
      distinctItemsOf(await get("/v1/collections", home ? new URLSearchParams({ home: "1" }) : undefined), readCollection, bySlug),

    getCollection: (slug) =>
      nullOn404(
        get(`/v1/collections/${segment(slug)}`).then((answer) => {
          const collection = itemOf(answer, readCollection);
          return collection === null ? null : { collection, videos: distinctItemsOf(answer, readVideo, byId) };
        }),
      ),

    listChannelPlaylists: async (id) => distinctItemsOf(await get(`/v1/channels/${segment(id)}/playlists`), readPlaylist, byId),

    getPlaylist: (id) =>
      nullOn404(
        get(`/v1/playlists/${segment(id)}`).then((answer) => {
          const playlist = itemOf(answer, readPlaylist);
          return playlist === null ? null : { playlist, videos: itemsOf(answer, readVideo) };
        }),
      ),

    async randomVideo(query, exclude) {
      const params = videoQueryParams(query, { paging: false });
      if (exclude.length > 0) params.set("exclude", exclude.slice(0, MAX_EXCLUDED_IDS).join(","));
      return itemOf(await get("/v1/videos/random", params), readVideo);
    },
  };
}
