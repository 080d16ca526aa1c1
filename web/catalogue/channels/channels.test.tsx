import { screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it } from "vitest";
import { withI18n } from "../../testing/i18n";
import { renderWithProviders } from "../../testing/providers";
import type { Channel } from "../records";
import { ChannelTile } from "./ChannelTile";
import { subscriberText } from "./subscriberText";

describe("subscriberText", () => {
  const { i18n } = withI18n();
  it.each([
    ["en", 1, "1 subscriber"],
    ["en", 9999, "9,999 subscribers"],
    ["en", 12345, "12.3K subscribers"],
    ["uk", 3, "3 підписники"],
    ["uk", 5, "5 підписників"],
  ])("%s %i", async (language, count, want) => {
    await i18n.changeLanguage(language);
    expect(subscriberText(i18n.t, count, language)).toBe(want);
  });
});

const channel: Channel = {
  id: "ch-1",
  youtubeChannelId: "UC1",
  title: "  слово життя",
  description: "",
  avatarUrl: null,
  languages: ["uk", "ru"],
  url: "https://www.youtube.com/channel/UC1",
  subscriberCount: 15400,
};

describe("ChannelTile", () => {
  it("links to the channel and shows its letter, languages and subscribers", () => {
    renderWithProviders(<ChannelTile channel={channel} />);
    const link = screen.getByRole("link");
    expect(link.getAttribute("href")).toBe("#/channels/ch-1");
    expect(link.textContent).toBe("С  слово життяUkrainian, Russian15.4K subscribers");
  });

  it("names the languages it knows and shows any other code as it is", () => {
    renderWithProviders(<ChannelTile channel={{ ...channel, languages: ["en", "short", "de"] }} />);
    expect(screen.getByRole("link").textContent).toContain("English, short, de");
  });

  it("makes the channel a favourite and back, without an undo", async () => {
    renderWithProviders(<ChannelTile channel={{ ...channel, subscriberCount: undefined }} />);
    expect(screen.getByRole("link").textContent).not.toContain("subscriber");
    await userEvent.click(screen.getByRole("button", { name: "Add to favourites" }));
    const pressed = screen.getByRole("button", { name: "Remove from favourites" });
    expect(pressed.getAttribute("aria-pressed")).toBe("true");
    expect(JSON.parse(localStorage.getItem("vm.library.v1")!).favoriteChannels).toMatchObject([{ id: "ch-1" }]);
    await userEvent.click(pressed);
    expect(screen.getByRole("button", { name: "Add to favourites" }).getAttribute("aria-pressed")).toBe("false");
  });
});
