// The notification settings section under the real providers; permission is
// asked through the browser's notification interface, the road
// ensureNotifyPermission takes outside the desktop host.
import { act, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { toggleFollow } from "../library";
import { fixtureCatalogue } from "../testing/fixtureCatalogue";
import { clearStored } from "../kit/storage";
import { installMatchMedia } from "../testing/matchMedia";
import { renderWithProviders } from "../testing/providers";
import { NotificationSettings } from "./NotificationSettings";

vi.mock("../catalogue/catalogue", () => import("../testing/fixtureCatalogue").then((module) => module.fixtureCatalogueModule()));

const OFF = { newVideos: false, live: false, tags: false };
const FAVORITE = { favoriteChannels: [{ id: "ch-1", at: 1 }] };

let permission: NotificationPermission;
let answer: NotificationPermission;
const requestPermission = vi.fn(async () => {
  permission = answer;
  return answer;
});

beforeEach(() => {
  installMatchMedia();
  vi.stubGlobal(
    "Notification",
    class {
      static get permission() {
        return permission;
      }
      static requestPermission = requestPermission;
    },
  );
});
afterEach(() => {
  fixtureCatalogue.demo = false;
  clearStored();
  vi.unstubAllGlobals();
  requestPermission.mockClear();
});

function renderSection(notifications = OFF, library: Record<string, unknown> = FAVORITE) {
  renderWithProviders(<NotificationSettings />, { settings: { uiLanguage: "en", notifications }, library });
}

const switchOf = (name: string) => screen.getByRole("switch", { name });
const storedSwitches = () => (JSON.parse(localStorage.getItem("vm.settings.v1")!) as { notifications: unknown }).notifications;
const NEW_VIDEOS = "New videos from favourite channels";
const LIVE = "Live streams starting on favourite channels";
const TAGS = "New videos from speakers and topics you follow";
const DENIED = "The system didn't allow notifications. Turn them on for Orvello in system settings.";
const HINT = "Notifications arrive while the app is open. It checks every 10 minutes.";
const DEMO = "Notifications are not sent in demo mode.";

describe("NotificationSettings", () => {
  it("asks for permission before switching on, and stores only that switch", async () => {
    permission = "default";
    answer = "granted";
    renderSection({ ...OFF, tags: true });
    expect(screen.getByRole("heading", { name: "Notifications" })).toBeTruthy();
    await userEvent.click(switchOf(LIVE));
    expect(requestPermission).toHaveBeenCalledTimes(1);
    expect(switchOf(LIVE).getAttribute("aria-checked")).toBe("true");
    expect(storedSwitches()).toEqual({ newVideos: false, live: true, tags: true });
    expect(screen.getByText(HINT)).toBeTruthy();
  });

  it("leaves a refused switch off, says why, and clears that once a switch changes", async () => {
    permission = "default";
    answer = "denied";
    renderSection({ ...OFF, tags: true });
    await userEvent.click(switchOf(NEW_VIDEOS));
    expect(switchOf(NEW_VIDEOS).getAttribute("aria-checked")).toBe("false");
    expect(localStorage.getItem("vm.settings.v1")).toBe(JSON.stringify({ uiLanguage: "en", notifications: { ...OFF, tags: true } }));
    expect(screen.getByText(DENIED)).toBeTruthy();

    // Switching off never asks.
    requestPermission.mockClear();
    await userEvent.click(switchOf(TAGS));
    expect(requestPermission).not.toHaveBeenCalled();
    expect(storedSwitches()).toEqual(OFF);
    expect(screen.queryByText(DENIED)).toBeNull();
    expect(screen.getByText(HINT)).toBeTruthy();
  });

  it.each<[string, Record<string, unknown>, number, string, string]>([
    ["no favourites and no follows", {}, 0, "Add channels to favourites on their pages: notifications are only about them.", "Press Follow on a speaker or topic page."],
    ["a favourite and one follow", FAVORITE, 1, HINT, "You follow 1 speaker or topic."],
    ["a favourite and two follows", FAVORITE, 2, HINT, "You follow 2 speakers or topics."],
  ])("with %s shows its footnote and follow hint", (_name, library, follows, footnote, hint) => {
    act(() => {
      for (let n = 0; n < follows; n++) toggleFollow({ kind: "topic", slug: `t${n}`, title: `Topic ${n}` });
    });
    renderSection(OFF, library);
    expect(screen.getByText(footnote).className).toBe("px-4 py-3 text-xs text-fg-2");
    expect(screen.getByText(hint)).toBeTruthy();
  });

  it("says beside the switches that nothing is sent with the demo catalogue, unless the system refused", async () => {
    fixtureCatalogue.demo = true;
    permission = "default";
    answer = "denied";
    renderSection(OFF, {});
    expect(screen.getByText(DEMO).className).toBe("px-4 py-3 text-xs text-fg-2");
    await userEvent.click(switchOf(LIVE));
    expect(screen.getByText(DENIED)).toBeTruthy();
    expect(screen.queryByText(DEMO)).toBeNull();
  });
});
