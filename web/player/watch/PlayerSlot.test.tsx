// The slot's release, decided once the route change is done: in StrictMode's
// second run of its effect the slot stays; replaced by another video's page
// the video stops; with the watch pages left it plays on in the mini player.
import { render } from "@testing-library/react";
import { StrictMode } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { withI18n } from "../../testing/i18n";
import { getPlayerState, setPlaying, stopPlayer } from "../core/playerState";
import { PlayerSlot } from "./PlayerSlot";
import { WatchRouteShown } from "./watchRoute";

vi.mock("../../kit/buildSettings", async (original) => {
  const { BUILD_SETTINGS } = await original<typeof import("../../kit/buildSettings")>();
  return { BUILD_SETTINGS: { ...BUILD_SETTINGS, playerHost: "https://player.example", playerOrigin: "https://player.example" } };
});

const video = { id: "vid-1", youtubeId: "abcdefghijk", title: "Hope", channelTitle: "Word" };
const afterRouteChange = () => new Promise<void>((resolve) => queueMicrotask(resolve));

function renderSlot(routeShown: () => boolean) {
  const { wrapper: I18n } = withI18n();
  return render(
    <StrictMode>
      <I18n>
        <WatchRouteShown value={routeShown}>
          <PlayerSlot video={video} embeddable startSeconds={0} />
        </WatchRouteShown>
      </I18n>
    </StrictMode>,
  );
}

beforeEach(() => stopPlayer());

describe("PlayerSlot", () => {
  it("keeps the video over its slot through StrictMode's second run", async () => {
    const { container } = renderSlot(() => true);
    await afterRouteChange();
    const { video: loaded, slot } = getPlayerState();
    expect([loaded?.id, slot === container.querySelector("[data-player-slot]")]).toEqual([video.id, true]);
  });

  it.each([
    ["replaced by another video's page: the video stops", true, { video: undefined, mini: false }],
    ["the watch pages left: the video plays on in the mini player", false, { video: video.id, mini: true }],
  ])("released while playing, %s", async (_name, shown, expected) => {
    let routeShown = true;
    const { unmount } = renderSlot(() => routeShown);
    await afterRouteChange();
    setPlaying(true);
    routeShown = shown;
    unmount();
    await afterRouteChange();
    const { video: loaded, mini, slot } = getPlayerState();
    expect({ video: loaded?.id, mini, slot }).toEqual({ ...expected, slot: null });
  });
});
