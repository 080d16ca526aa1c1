// The card with the real providers: what it shows, what its buttons and menu
// do, and that a library change re-renders only the card it concerns.
import { act, fireEvent, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { Profiler } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { useLibraryActions, type LibraryActions } from "../../library";
import { useSettings } from "../../kit/SettingsProvider";
import type { Settings } from "../../kit/settings";
import { renderWithProviders } from "../../testing/providers";
import type { Video } from "../records";
import { VideoCard } from "./VideoCard";

const notify = vi.hoisted(() => ({ ensure: vi.fn(() => new Promise<boolean>(() => undefined)) }));
vi.mock("../../kit/notifications", () => ({ ensureNotifyPermission: notify.ensure }));

afterEach(() => notify.ensure.mockClear());

function video(patch: Partial<Video> = {}): Video {
  return {
    id: "vid-1",
    youtubeId: "abcdefghijk",
    title: "Hope in hard times",
    channelId: "ch-1",
    channelTitle: "Word of Life",
    publishedAt: new Date(Date.now() - 3 * 3_600_000).toISOString(),
    durationSeconds: 754,
    language: "uk",
    categorySlugs: ["sermons"],
    thumbnailUrl: null,
    liveStatus: "none",
    embeddable: true,
    ...patch,
  };
}

const card = () => screen.getByRole("article");
const lib = (patch: Record<string, unknown>) => ({ saved: [], watchLater: [], history: [], progress: [], favoriteChannels: [], hiddenChannels: [], reminders: [], ...patch });

async function openMenu() {
  await userEvent.click(screen.getByRole("button", { name: "More actions" }));
  return screen.findByRole("menu");
}
const itemTexts = (menu: HTMLElement) => within(menu).getAllByRole("menuitem").map((item) => item.textContent);

describe("VideoCard", () => {
  it("links the picture and the title to the watch page and the channel to its page", () => {
    renderWithProviders(<VideoCard video={video()} />);
    const links = within(card()).getAllByRole("link");
    expect(links.map((link) => [link.getAttribute("href"), link.getAttribute("aria-label") ?? link.textContent])).toEqual([
      ["#/watch/vid-1", "Hope in hard times"],
      ["#/watch/vid-1", "Hope in hard times"],
      ["#/channels/ch-1", "Word of Life"],
    ]);
    expect(links[1]!.getAttribute("tabindex")).toBe("-1");
    expect(links[2]!.getAttribute("title")).toBe("Word of Life");
    expect(within(card()).getByRole("heading", { level: 3 }).textContent).toBe("Hope in hard times");
    expect(card().textContent).toContain("12:34");
    expect(card().textContent).toContain("3 hours ago");
  });

  it("navigates within the application on a plain click only", async () => {
    renderWithProviders(<VideoCard video={video({ id: "a b/c" })} />);
    const [picture, , channel] = within(card()).getAllByRole("link");
    expect(picture!.getAttribute("href")).toBe("#/watch/a%20b%2Fc");
    fireEvent.click(channel!, { ctrlKey: true });
    fireEvent.click(channel!, { button: 1 });
    expect(screen.getByTestId("location").textContent).toBe("/");
    await userEvent.click(picture!);
    expect(screen.getByTestId("location").textContent).toBe("/watch/a%20b%2Fc");
  });

  it.each([
    ["one content language and a video in uk: no badge", ["uk"], "uk", null],
    ["one content language and an undetected language", ["uk"], "und", ["—", "Language not detected"]],
    ["several content languages", ["uk", "ru"], "ru", ["RUS", "Russian"]],
    // Codes we do not know show as they are, also those that name a group of texts.
    ["an unknown code", ["uk", "ru"], "de", ["de", "de"]],
    ["a code that names a group of texts", ["uk", "ru"], "short", ["short", "short"]],
    ["a code that names another text", ["uk", "ru"], "contentLabel", ["contentLabel", "contentLabel"]],
    ["an empty code: no badge", ["uk", "ru"], "", null],
  ])("language badge with %s", (_name, contentLanguages, language, want) => {
    renderWithProviders(<VideoCard video={video({ language })} />, { settings: { uiLanguage: "en", contentLanguages } });
    const badge = card().querySelector("span[title]");
    expect(badge && [badge.textContent, badge.getAttribute("title")]).toEqual(want);
  });

  it("shows the position as a bar along the thumbnail", () => {
    renderWithProviders(<VideoCard video={video()} />, { library: lib({ progress: [{ id: "vid-1", time: 96, duration: 100, at: 1 }] }) });
    expect((card().querySelector("[data-progress]") as HTMLElement).style.width).toBe("96%");
  });

  it("sets a reminder on a scheduled video at once, asking for permission without waiting", async () => {
    renderWithProviders(<VideoCard video={video({ liveStatus: "upcoming", durationSeconds: null })} />);
    expect(card().textContent).toContain("Scheduled");
    const bell = screen.getByRole("button", { name: "Remind me when it starts" });
    expect(bell.getAttribute("aria-pressed")).toBe("false");
    await userEvent.click(bell);
    expect(notify.ensure).toHaveBeenCalledTimes(1);
    const on = screen.getByRole("button", { name: "Cancel reminder" });
    expect(on.getAttribute("aria-pressed")).toBe("true");
    expect(JSON.parse(localStorage.getItem("vm.library.v1")!).reminders).toMatchObject([{ id: "vid-1" }]);
    await userEvent.click(on);
    expect(notify.ensure).toHaveBeenCalledTimes(1);
    expect(screen.getByRole("button", { name: "Remind me when it starts" })).toBeTruthy();
  });

  it("offers every item in order, and for a live video with a reminder only the way to cancel it", async () => {
    renderWithProviders(<VideoCard video={video({ liveStatus: "live" })} historyActions continueActions />, {
      library: lib({ reminders: [{ id: "vid-1", at: 1 }], saved: [{ id: "vid-1", at: 1 }] }),
    });
    expect(card().textContent).toContain("Live");
    expect(card().textContent).not.toContain("12:34");
    expect(screen.queryByRole("button", { name: /reminder|Remind/ })).toBeNull();
    const menu = await openMenu();
    expect(itemTexts(menu)).toEqual([
      "Remove from saved",
      "Watch later",
      "Cancel reminder",
      "Don't continue watching",
      "Remove from history",
      "Open on YouTube",
      "Copy link",
      "Go to channel",
    ]);
    expect(within(menu).getAllByRole("separator")).toHaveLength(1);
  });

  it("offers no reminder on an ordinary video and no list actions unless asked", async () => {
    renderWithProviders(<VideoCard video={video()} />);
    expect(itemTexts(await openMenu())).toEqual(["Save", "Watch later", "Open on YouTube", "Copy link", "Go to channel"]);
  });

  it("opens its menu from the keyboard: the trigger keeps the focus it was given and gets it back on close", async () => {
    renderWithProviders(<VideoCard video={video()} />);
    const trigger = () => screen.getByRole("button", { name: "More actions" });
    expect(trigger().getAttribute("aria-haspopup")).toBe("menu");
    expect(trigger().getAttribute("aria-expanded")).toBe("false");
    // The picture, the channel, then the trigger.
    for (let step = 0; step < 3; step++) await userEvent.tab();
    const focused = trigger();
    expect(document.activeElement).toBe(focused);

    await userEvent.keyboard("{Enter}");
    const menu = await screen.findByRole("menu");
    expect(document.activeElement).toBe(within(menu).getByRole("menuitem", { name: "Save" }));
    expect(focused.getAttribute("aria-expanded")).toBe("true");
    await userEvent.keyboard("{Escape}");
    expect(screen.queryByRole("menu")).toBeNull();
    expect(document.activeElement).toBe(focused);
  });

  it("saves from the menu and takes it back with the library's undo", async () => {
    let actions: LibraryActions | undefined;
    function Actions() {
      actions = useLibraryActions();
      return null;
    }
    renderWithProviders(
      <>
        <VideoCard video={video()} />
        <Actions />
      </>,
    );
    await userEvent.click(within(await openMenu()).getByRole("menuitem", { name: "Save" }));
    expect(itemTexts(await openMenu())[0]).toBe("Remove from saved");
    await userEvent.click(screen.getByRole("menuitem", { name: "Remove from saved" }));
    act(() => void actions!.undoLast());
    expect(itemTexts(await openMenu())[0]).toBe("Remove from saved");
  });

  it("opens YouTube through the outside-link door, copies the link and goes to the channel", async () => {
    const open = vi.spyOn(window, "open").mockImplementation(() => null);
    const writeText = vi.fn(() => Promise.resolve());
    vi.stubGlobal("navigator", { ...navigator, clipboard: { writeText } });
    renderWithProviders(<VideoCard video={video()} />);
    await userEvent.click(within(await openMenu()).getByRole("menuitem", { name: "Open on YouTube" }));
    await vi.waitFor(() => expect(open).toHaveBeenCalledWith("https://www.youtube.com/watch?v=abcdefghijk", "_blank", "noopener"));
    await userEvent.click(within(await openMenu()).getByRole("menuitem", { name: "Copy link" }));
    expect(writeText).toHaveBeenCalledWith("https://www.youtube.com/watch?v=abcdefghijk");
    await userEvent.click(within(await openMenu()).getByRole("menuitem", { name: "Go to channel" }));
    expect(screen.getByTestId("location").textContent).toBe("/channels/ch-1");
    vi.unstubAllGlobals();
  });

  it("drops the video from continue watching with the corner button", async () => {
    renderWithProviders(<VideoCard video={video()} continueActions />, { library: lib({ progress: [{ id: "vid-1", time: 40, duration: 100, at: 1 }] }) });
    await userEvent.click(screen.getByRole("button", { name: "Don't continue watching" }));
    expect(card().querySelector("[data-progress]")).toBeNull();
    expect(JSON.parse(localStorage.getItem("vm.library.v1")!).progress).toEqual([]);
  });

  it("shows its texts in the interface language, and in the new one when it changes", () => {
    let update: ((partial: Partial<Settings>) => void) | undefined;
    function Settings() {
      update = useSettings().update;
      return null;
    }
    renderWithProviders(
      <>
        <VideoCard video={video({ language: "und" })} />
        <Settings />
      </>,
      { settings: { uiLanguage: "en", contentLanguages: ["uk"] } },
    );
    expect(within(card()).getByRole("button", { name: "More actions" })).toBeDefined();
    expect(card().querySelector("span[title]")!.getAttribute("title")).toBe("Language not detected");
    act(() => update!({ uiLanguage: "uk" }));
    expect(within(card()).getByRole("button", { name: "Інші дії" })).toBeDefined();
    expect(card().querySelector("span[title]")!.getAttribute("title")).toBe("Мову не визначено");
  });

  it("re-renders only the cards a library or settings change concerns", () => {
    const renders = new Map<string, number>();
    const count = (id: string) => renders.set(id, (renders.get(id) ?? 0) + 1);
    let actions: LibraryActions | undefined;
    let update: ((partial: Partial<Settings>) => void) | undefined;
    function Actions() {
      actions = useLibraryActions();
      update = useSettings().update;
      return null;
    }
    const ids = ["a", "b", "c"];
    renderWithProviders(
      <>
        {ids.map((id) => (
          <Profiler key={id} id={id} onRender={() => count(id)}>
            <VideoCard video={video({ id, liveStatus: "upcoming" })} />
          </Profiler>
        ))}
        <Actions />
      </>,
    );
    const before = new Map(renders);
    act(() => actions!.setProgress("b", 30, 100));
    act(() => actions!.toggleReminder("c"));
    act(() => actions!.toggleSaved("a"));
    act(() => actions!.recordWatch("a"));
    expect(ids.map((id) => renders.get(id)! - before.get(id)!)).toEqual([0, 1, 1]);
    // Settings a card does not show leave every card alone; the languages it shows do not.
    const mid = new Map(renders);
    act(() => update!({ unwatchedOnly: true }));
    expect(ids.map((id) => renders.get(id)! - mid.get(id)!)).toEqual([0, 0, 0]);
    act(() => update!({ contentLanguages: ["uk", "ru"] }));
    expect(ids.map((id) => renders.get(id)! - mid.get(id)!)).toEqual([1, 1, 1]);
  });
});
