// Opens the player page in a real cross-origin frame of the test-only host
// page (tests/fixtures/player-host) and reads what reaches the host, what the
// YouTube stand-in inside the frame is doing, and what the page shows.
import { randomBytes } from "node:crypto";
import { expect, type Frame, type Page } from "@playwright/test";
import { setStandInVideo, type StandInVideo } from "../fixtures/player-page-server.mjs";

export const PLAYER_ORIGIN = process.env.ORVELLO_PLAYER_ORIGIN!;
export const HOST_ORIGIN = process.env.ORVELLO_PLAYER_HOST_ORIGIN!;
export const STRANGER_ORIGIN = process.env.ORVELLO_STRANGER_ORIGIN!;
const YOUTUBE_ORIGIN = process.env.ORVELLO_YOUTUBE_ORIGIN!;
const FLUSHED = "flushed";
export const SETTLE = "settle";

export interface Report {
  source: string;
  type: string;
  data?: { state?: number; time?: number; duration?: number; rate?: number };
}

interface Received {
  origin: string;
  fromPlayer: boolean;
  data: unknown;
}

export interface StandInSnapshot {
  videoId: string;
  playerVars: Record<string, number | string>;
  ready: boolean;
  state: number;
  time: number;
  duration: number;
  rate: number;
  volume: number;
  muted: boolean;
  failed: number;
}

type HostWindow = Window & { received: Received[]; send(message: unknown, origin: string): void };
type StandInWindow = Window & {
  __ytStandIn?: { snapshot(): StandInSnapshot | null } & Record<string, (arg?: unknown) => void>;
};

/** A YouTube id no other test uses, so tests can share the stand-in. */
export function newVideoId(): string {
  return randomBytes(9).toString("base64url").slice(0, 11);
}

export interface OpenOptions {
  /** The page's query; the default plays a new video from 0 with fs=0. */
  query?: string;
  videoId?: string;
  video?: StandInVideo;
  /** Origin of the host page. */
  host?: string;
  /** Player page address without its query (another build, or /without-headers/). */
  page?: string;
  /** Wait only for the host's document, not for everything in the frame to load. */
  early?: boolean;
}

export async function openPlayer(page: Page, options: OpenOptions = {}) {
  const videoId = options.videoId ?? newVideoId();
  if (options.video) await setStandInVideo(YOUTUBE_ORIGIN, videoId, options.video);
  const address = `${options.page ?? `${PLAYER_ORIGIN}/`}?${options.query ?? `v=${videoId}&start=0&fs=0`}`;
  await page.goto(`${options.host ?? HOST_ORIGIN}/?player=${encodeURIComponent(address)}`, {
    waitUntil: options.early ? "domcontentloaded" : "load",
  });
  const frame = await (await page.waitForSelector("#player")).contentFrame();
  if (!frame) throw new Error("no player frame");
  return new PlayerUnderTest(page, frame, videoId, new URL(address).origin);
}

/** Opens the player, waits for "ready", and freezes the clocks so positions are exact. */
export async function openReadyPlayer(page: Page, options: OpenOptions = {}) {
  const player = await openPlayer(page, options);
  await player.waitForReports("ready");
  await player.freezeClock();
  return player;
}

export class PlayerUnderTest {
  constructor(
    readonly page: Page,
    readonly frame: Frame,
    readonly videoId: string,
    /** The player page's origin, where commands are addressed. */
    readonly origin: string,
  ) {}

  /** Posts a command from the host page, as the application does. */
  command(cmd: string, fields: Record<string, unknown> = {}) {
    return this.post({ target: "vm-player", cmd, ...fields });
  }

  post(message: unknown) {
    return this.page.evaluate(
      ([m, origin]) => (window as unknown as HostWindow).send(m, origin),
      [message, this.origin] as const,
    );
  }

  /** Everything the host received, in order. */
  received(): Promise<Received[]> {
    return this.page.evaluate(() => (window as unknown as HostWindow).received);
  }

  /** The reports that reached the host from the player frame, in order. */
  async reports(): Promise<Report[]> {
    return (await this.received()).filter((m) => m.fromPlayer && m.data !== FLUSHED).map((m) => m.data as Report);
  }

  /** Waits until `count` reports of `type` arrived; answers them all. */
  async waitForReports(type: string, count = 1): Promise<Report[]> {
    let found: Report[] = [];
    await expect
      .poll(async () => {
        found = (await this.reports()).filter((r) => r.type === type);
        return found.length;
      }, { message: `${count} "${type}" report(s)` })
      .toBeGreaterThanOrEqual(count);
    return found;
  }

  /** The reports after the first `skip` ones, once at least `count` arrived. */
  async reportsAfter(skip: number, count: number): Promise<Report[]> {
    let found: Report[] = [];
    await expect
      .poll(async () => {
        found = (await this.reports()).slice(skip);
        return found.length;
      }, { message: `${count} report(s) after the first ${skip}` })
      .toBeGreaterThanOrEqual(count);
    return found;
  }

  standIn(): Promise<StandInSnapshot | null> {
    return this.frame.evaluate(() => (window as StandInWindow).__ytStandIn?.snapshot() ?? null);
  }

  /** Makes the stand-in do what a real player does on its own (stall, resume, fail, pickRate). */
  standInDoes(action: "stall" | "resume" | "fail" | "pickRate", arg?: unknown) {
    return this.frame.evaluate(([name, value]) => (window as StandInWindow).__ytStandIn![name]!(value), [action, arg] as const);
  }

  /**
   * Resolves once the player page has handled every message the host posted
   * before: a marker posted after them arrives after them.
   */
  async settle() {
    const settled = await this.awaitSettle();
    await this.post(SETTLE);
    await settled();
  }

  /**
   * Starts listening in the frame for the marker (posted by whoever sent the
   * messages to wait for); the answer resolves once it arrived.
   */
  async awaitSettle(): Promise<() => Promise<void>> {
    await this.frame.evaluate((marker) => {
      const w = window as unknown as { settled: Promise<void> };
      w.settled = new Promise((resolve) =>
        addEventListener("message", function seen(event) {
          if (event.data !== marker) return;
          removeEventListener("message", seen);
          resolve();
        }),
      );
    }, SETTLE);
    return () => this.frame.evaluate(() => (window as unknown as { settled: Promise<void> }).settled);
  }

  /**
   * Resolves once every report the page posted so far has reached the host:
   * a marker posted by the frame after them arrives after them.
   */
  async flushReports() {
    await this.frame.evaluate((marker) => parent.postMessage(marker, "*"), FLUSHED);
    await expect.poll(async () => (await this.received()).some((m) => m.fromPlayer && m.data === FLUSHED)).toBe(true);
  }

  /** Fakes the page's clocks from now on; time stands still until the test runs it. */
  async freezeClock() {
    await this.page.clock.install();
    await this.page.clock.pauseAt(Date.now() + 1000);
  }

  errorView() {
    return this.frame.locator("#error");
  }
}
