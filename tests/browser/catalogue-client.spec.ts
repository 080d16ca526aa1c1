// The catalogue client's real HTTP road in Chromium: the harness page (the
// product's hooks and client) on one origin, a fixture catalogue API on
// another.
import { expect, harnessControls, openHarness, pollPastRetries, probeState, test } from "./catalogueHarness";

const UK_ONLY = { uiLanguage: "uk", contentLanguages: ["uk"] };

test.describe("catalogue client in the browser", () => {
  test("a video list asks for the content languages and shows the answer", async ({ page, catalogueApi }) => {
    await openHarness(page, catalogueApi, [{ hook: "useVideos", args: [{ contentType: "video", excludeUpcoming: true, limit: 14 }] }], {
      settings: UK_ONLY,
    });
    await expect.poll(async () => (await probeState(page)).status).toBe("success");
    const videos = (await probeState(page)).data as Array<{ language: string; liveStatus: string }>;
    expect(videos).toHaveLength(14);
    expect(new Set(videos.map((video) => video.language))).toEqual(new Set(["uk", "und"]));
    expect(videos.some((video) => video.liveStatus === "upcoming")).toBe(false);
    expect(catalogueApi.requests.map((request) => request.url)).toEqual([
      "/v1/videos?languages=uk%2Cund&upcoming=0&type=video&limit=14",
    ]);
    expect(catalogueApi.requests[0]?.headers.accept).toBe("application/json");
  });

  const failures = [
    { name: "an error answer", fault: { kind: "error", status: 503 } as const, want: { status: 503, code: "http_error", message: "HTTP 503" } },
    { name: "a dropped connection", fault: { kind: "drop" } as const, want: { status: 0, code: "network" } },
  ];
  for (const { name, fault, want } of failures) {
    test(`${name} is retried twice, then shown as the query's error`, async ({ page, catalogueApi }) => {
      catalogueApi.fault({ path: "/v1/channels", fault });
      await page.clock.install();
      await openHarness(page, catalogueApi, [{ hook: "useChannels" }]);
      await pollPastRetries(page, async () => (await probeState(page)).status).toBe("error");
      expect((await probeState(page)).error).toMatchObject({ name: "ApiError", ...want });
      expect(catalogueApi.requests.map((request) => request.url)).toEqual(["/v1/channels", "/v1/channels", "/v1/channels"]);
    });
  }

  test("no answer within 15 s is a network error", async ({ page, catalogueApi }) => {
    // Video statistics are not retried, so one timeout ends the query.
    catalogueApi.fault({ path: "/v1/videos/vid-001/stats", fault: { kind: "hang" } });
    // A paused clock: only runFor moves the page's time.
    const start = Date.parse("2026-03-10T12:00:00Z");
    await page.clock.install({ time: start });
    await page.clock.pauseAt(start + 1000);
    await openHarness(page, catalogueApi, [{ hook: "useVideoStats", args: ["vid-001"] }]);
    await expect.poll(() => catalogueApi.requests.length).toBe(1);
    await page.clock.runFor(14_999);
    expect(await probeState(page)).toMatchObject({ status: "pending", fetchStatus: "fetching" });
    await page.clock.runFor(1);
    // Past the deadline time may flow again: the query notifies on timers.
    await page.clock.resume();
    await expect.poll(async () => (await probeState(page)).status).toBe("error");
    expect((await probeState(page)).error).toEqual({
      name: "ApiError",
      status: 0,
      code: "network",
      message: "Немає з'єднання із сервером каталогу",
    });
    expect(catalogueApi.requests).toHaveLength(1);
  });

  test("an unknown record is no record, not a failure", async ({ page, catalogueApi }) => {
    await openHarness(page, catalogueApi, [{ hook: "useVideo", args: ["ghost"] }, { hook: "useChannel", args: ["ch-3"] }]);
    await expect.poll(async () => (await probeState(page, 0)).status).toBe("success");
    expect((await probeState(page, 0)).data).toBeNull();
    await expect.poll(async () => (await probeState(page, 1)).status).toBe("success");
    expect((await probeState(page, 1)).data).toMatchObject({ id: "ch-3", title: "Истина" });
    expect(catalogueApi.requests.filter((request) => request.path === "/v1/videos/ghost")).toHaveLength(1);
  });

  test("hiding a channel drops its videos at once, without a new request", async ({ page, catalogueApi }) => {
    const channelVideos = (data: unknown) => (data as Array<{ channelId: string }>).filter((video) => video.channelId === "ch-2");
    await openHarness(
      page,
      catalogueApi,
      [
        { hook: "useVideos", args: [{ limit: 60 }] },
        { hook: "useVideos", args: [{ channelId: "ch-2", limit: 60 }] },
      ],
      { settings: { uiLanguage: "uk", contentLanguages: ["uk", "ru", "en"] } },
    );
    await expect.poll(async () => (await probeState(page, 0)).status).toBe("success");
    await expect.poll(async () => (await probeState(page, 1)).status).toBe("success");
    expect(channelVideos((await probeState(page, 0)).data).length).toBeGreaterThan(0);
    const before = catalogueApi.requests.length;

    await harnessControls(page).toggleHiddenChannel("ch-2");
    await expect.poll(async () => channelVideos((await probeState(page, 0)).data)).toEqual([]);
    // The channel's own list still shows its videos.
    expect(channelVideos((await probeState(page, 1)).data).length).toBeGreaterThan(0);
    expect(catalogueApi.requests.length).toBe(before);
  });
});
