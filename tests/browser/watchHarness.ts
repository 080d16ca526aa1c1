// The whole application on a fixture catalogue with our player page (and its
// YouTube stand-in) as the player host: the road app → frame → player page
// → stand-in and back, as the product runs it.
import { expect, type Frame, type Page } from "@playwright/test";
import type { CatalogueServer } from "../fixtures/catalogue-server.mjs";
import { fixtureVideoId } from "../fixtures/catalogue-api/data";
import { setStandInVideo, type StandInVideo } from "../fixtures/player-page-server.mjs";
import { openApp, type AppStorage } from "./catalogueHarness";
import { newVideoId, type StandInSnapshot } from "./playerPageHost";

export const PLAYER_ORIGIN = process.env.ORVELLO_PLAYER_ORIGIN!;
const YOUTUBE_ORIGIN = process.env.ORVELLO_YOUTUBE_ORIGIN!;

export const ENGLISH = { uiLanguage: "en", contentLanguages: ["uk", "ru", "en"] };

export interface PlayerCommand {
  target: string;
  cmd: string;
  [field: string]: unknown;
}

type RecordingWindow = Window & {
  __commands?: PlayerCommand[];
  __ytStandIn?: { snapshot(): StandInSnapshot | null } & Record<string, (arg?: unknown) => void>;
};

/**
 * Gives fixture video `n` a YouTube id no other test uses (the stand-in is
 * shared) with the given behaviour; answers the catalogue id.
 */
export async function fixtureVideo(api: CatalogueServer, n: number, behaviour: StandInVideo = {}): Promise<string> {
  const video = api.data.videos[n]!;
  video.youtubeId = newVideoId();
  await setStandInVideo(YOUTUBE_ORIGIN, video.youtubeId, behaviour);
  return fixtureVideoId(n);
}

export class Watch {
  /** Player page documents the page requested so far. */
  playerLoads = 0;

  constructor(readonly page: Page) {
    page.on("request", (request) => {
      if (request.resourceType() === "document" && request.url().startsWith(`${PLAYER_ORIGIN}/`)) this.playerLoads++;
    });
  }

  /** The player frame now in the page. */
  async frame(): Promise<Frame> {
    let found: Frame | undefined;
    await expect
      .poll(() => {
        found = this.page.frames().find((frame) => frame.url().startsWith(`${PLAYER_ORIGIN}/`));
        return found !== undefined;
      }, { message: "a player frame" })
      .toBe(true);
    return found!;
  }

  async standIn(): Promise<StandInSnapshot | null> {
    const frame = await this.frame();
    return frame.evaluate(() => (window as RecordingWindow).__ytStandIn?.snapshot() ?? null);
  }

  /** Waits until the stand-in's snapshot satisfies `check`. */
  async waitForStandIn(check: (snapshot: StandInSnapshot) => boolean, message: string) {
    await expect.poll(async () => {
      const snapshot = await this.standIn().catch(() => null);
      return snapshot !== null && check(snapshot);
    }, { message }).toBe(true);
  }

  /** The commands the current player page received, oldest first. */
  async commands(): Promise<PlayerCommand[]> {
    const frame = await this.frame();
    return frame.evaluate(() => (window as RecordingWindow).__commands ?? []);
  }

  /** Waits until a command with this name arrived; answers every command so far. */
  async waitForCommand(cmd: string): Promise<PlayerCommand[]> {
    let all: PlayerCommand[] = [];
    await expect.poll(async () => {
      all = await this.commands();
      return all.some((command) => command.cmd === cmd);
    }, { message: `a "${cmd}" command` }).toBe(true);
    return all;
  }

  /** Makes the stand-in do what a real player does on its own. */
  async standInDoes(action: "stall" | "resume" | "fail" | "pickRate", arg?: unknown) {
    const frame = await this.frame();
    await frame.evaluate(([name, value]) => (window as RecordingWindow).__ytStandIn![name]!(value), [action, arg] as const);
  }

  mode() {
    return this.page.locator("[data-player-mode]").getAttribute("data-player-mode");
  }

  library(): Promise<{ history: Array<{ id: string }>; progress: Array<{ id: string; time: number; duration: number }> }> {
    return this.page.evaluate(() => JSON.parse(localStorage.getItem("vm.library.v1") ?? "{}"));
  }

  /** Waits until the player page reports ready and the frame is in place. */
  async ready() {
    // A frame's first load is the slowest step on a busy machine.
    await expect.poll(async () => (await this.standIn().catch(() => null))?.ready ?? false, {
      message: "the player ready",
      timeout: 15_000,
    }).toBe(true);
  }

  /** Starts playback with the K key and waits until it plays. */
  async play() {
    await this.ready();
    await this.page.keyboard.press("k");
    await this.waitForStandIn((snapshot) => snapshot.state === 1, "playing");
  }
}

/**
 * Starts waiting for the page to have handled a message matching `marker` (its
 * own listener came first); the returned function awaits it.
 */
export async function awaitMessage(page: Page, marker: string) {
  await page.evaluate((wanted) => {
    const w = window as unknown as { seen: Promise<void> };
    w.seen = new Promise((resolve) =>
      addEventListener("message", function seen(event) {
        if (JSON.stringify(event.data).includes(wanted)) {
          removeEventListener("message", seen);
          resolve();
        }
      }),
    );
  }, marker);
  return () => page.evaluate(() => (window as unknown as { seen: Promise<void> }).seen);
}

/**
 * Stops the clock that `page.clock.install()` put in the page and its frames:
 * from now on time moves only when the test runs it. (The data cache hands
 * answers to the page on a timer: load what is needed first.)
 */
export async function pauseClock(page: Page) {
  await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 1000);
}

/**
 * Opens the application at `route` with the player page as its player host
 * (and the live TV at `stream` when given); every player page records the
 * commands it receives.
 */
export async function openWatch(page: Page, api: CatalogueServer, route: string, storage: AppStorage = {}, stream?: string): Promise<Watch> {
  await page.addInitScript((origin) => {
    if (location.origin !== origin) return;
    const w = window as RecordingWindow;
    w.__commands = [];
    addEventListener("message", (event: MessageEvent) => {
      const data = event.data as PlayerCommand | null;
      if (data && typeof data === "object" && data.target === "vm-player") w.__commands!.push(data);
    });
  }, PLAYER_ORIGIN);
  const watch = new Watch(page);
  await openApp(page, api, route, { settings: ENGLISH, ...storage }, { player: PLAYER_ORIGIN, stream });
  return watch;
}
