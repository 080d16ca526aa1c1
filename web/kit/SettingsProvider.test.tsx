import { act, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useTranslation } from "react-i18next";
import { withI18n } from "../testing/i18n";
import { installMatchMedia } from "../testing/matchMedia";
import { DEFAULT_SETTINGS } from "./settings";
import { SettingsProvider, useSettings, useSettingsSelector, useUnwatchedOnly, type SettingsContextValue } from "./SettingsProvider";
import { STORAGE_CLEARED_EVENT } from "./storage";

const DARK = "(prefers-color-scheme: dark)";

let context: SettingsContextValue;
let texts: string[];

function Probe() {
  context = useSettings();
  const { t } = useTranslation();
  texts.push(t("common.retry"));
  return <p>{t("common.retry")}</p>;
}

function mount() {
  const { i18n, wrapper: I18n } = withI18n();
  render(
    <I18n>
      <SettingsProvider>
        <Probe />
      </SettingsProvider>
    </I18n>,
  );
  return i18n;
}

const stored = () => localStorage.getItem("vm.settings.v1");
const root = document.documentElement;

beforeEach(() => {
  texts = [];
  vi.spyOn(navigator, "language", "get").mockReturnValue("uk-UA");
  root.removeAttribute("data-theme");
  root.lang = "uk";
});

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe("SettingsProvider", () => {
  it("refuses use outside a provider", () => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    expect(() => render(<Probe />)).toThrow("useSettings must be used within SettingsProvider");
  });

  it("renders the stored interface language from the first render", () => {
    localStorage.setItem("vm.settings.v1", JSON.stringify({ uiLanguage: "en" }));
    const i18n = mount();
    expect(texts.every((text) => text === "Try again")).toBe(true);
    expect(i18n.language).toBe("en");
    expect(root.lang).toBe("en");
  });

  it("stores nothing until the first update, then the whole record at once", () => {
    installMatchMedia();
    mount();
    expect(stored()).toBeNull();
    act(() => context.update({ theme: "dark" }));
    expect(JSON.parse(stored()!)).toEqual({ ...DEFAULT_SETTINGS, theme: "dark" });
    expect(root.getAttribute("data-theme")).toBe("dark");
  });

  it("builds several updates of one event on each other", () => {
    mount();
    act(() => {
      context.update({ theme: "light" });
      context.update({ home: { ...context.settings.home, showShorts: false } });
    });
    expect(context.settings.theme).toBe("light");
    expect(context.settings.home).toEqual({ showShorts: false, showRandomFind: true });
    expect(JSON.parse(stored()!)).toMatchObject({ theme: "light", home: { showShorts: false } });
  });

  it("switches the interface language and lets default content languages follow", () => {
    const i18n = mount();
    expect(screen.getByText("Спробувати ще раз")).toBeTruthy();
    act(() => context.update({ uiLanguage: "en" }));
    expect(screen.getByText("Try again")).toBeTruthy();
    expect(i18n.language).toBe("en");
    expect(root.lang).toBe("en");
    expect(context.settings.contentLanguages).toEqual(["uk", "ru", "en"]);
  });

  it("clears all local data on resetAll and returns to the defaults without storing them", () => {
    vi.spyOn(navigator, "language", "get").mockReturnValue("ru-RU");
    localStorage.setItem("vm.settings.v1", JSON.stringify({ theme: "dark", uiLanguage: "en" }));
    localStorage.setItem("vm.library.v1", "{}");
    localStorage.setItem("foreign", "kept");
    const cleared = vi.fn();
    window.addEventListener(STORAGE_CLEARED_EVENT, cleared);
    const i18n = mount();
    act(() => context.resetAll());
    window.removeEventListener(STORAGE_CLEARED_EVENT, cleared);
    expect(cleared).toHaveBeenCalledTimes(1);
    expect(Object.keys(localStorage)).toEqual(["foreign"]);
    expect(context.settings).toEqual({ ...DEFAULT_SETTINGS, uiLanguage: "ru", contentLanguages: ["uk", "ru"] });
    expect(i18n.language).toBe("ru");
    expect(root.getAttribute("data-theme")).toBe("light");
  });

  it("runs on the defaults when storage throws on every call", () => {
    for (const method of ["getItem", "setItem", "removeItem", "key"] as const) {
      vi.spyOn(Storage.prototype, method).mockImplementation(() => {
        throw new DOMException("denied", "SecurityError");
      });
    }
    mount();
    expect(context.settings).toEqual(DEFAULT_SETTINGS);
    act(() => context.update({ unwatchedOnly: true }));
    expect(context.settings.unwatchedOnly).toBe(true);
  });
});

describe("theme", () => {
  it("follows the system at once while the theme is system", () => {
    const media = installMatchMedia({ [DARK]: false });
    mount();
    expect(root.getAttribute("data-theme")).toBe("light");
    act(() => media.set(DARK, true));
    expect(root.getAttribute("data-theme")).toBe("dark");
  });

  it("ignores the system while a theme is chosen", () => {
    const media = installMatchMedia({ [DARK]: true });
    mount();
    act(() => context.update({ theme: "light" }));
    expect(root.getAttribute("data-theme")).toBe("light");
    expect(media.listenerCount(DARK)).toBe(0);
    act(() => media.set(DARK, false));
    act(() => media.set(DARK, true));
    expect(root.getAttribute("data-theme")).toBe("light");
  });

  it("names the page's background colour of the theme as the page's theme colour", () => {
    installMatchMedia({ [DARK]: false });
    const tokens = document.createElement("style");
    tokens.textContent = ':root { --bg: #f6f5f2; } :root[data-theme="dark"] { --bg: #141516; }';
    document.head.append(tokens);
    const themeColour = () => [...document.querySelectorAll('meta[name="theme-color"]')].map((meta) => meta.getAttribute("content"));
    try {
      mount();
      expect(themeColour()).toEqual(["#f6f5f2"]);
      act(() => context.update({ theme: "dark" }));
      expect(themeColour()).toEqual(["#141516"]);
    } finally {
      tokens.remove();
      document.querySelector('meta[name="theme-color"]')?.remove();
    }
  });

  it("is light for system without a matchMedia", () => {
    mount();
    expect(root.getAttribute("data-theme")).toBe("light");
  });
});

describe("useUnwatchedOnly", () => {
  it("reads and sets unwatchedOnly", () => {
    let pair: ReturnType<typeof useUnwatchedOnly> = [false, () => undefined];
    function Toggle() {
      pair = useUnwatchedOnly();
      return null;
    }
    const { wrapper: I18n } = withI18n();
    render(
      <I18n>
        <SettingsProvider>
          <Toggle />
        </SettingsProvider>
      </I18n>,
    );
    expect(pair[0]).toBe(false);
    act(() => pair[1](true));
    expect(pair[0]).toBe(true);
    expect(JSON.parse(stored()!).unwatchedOnly).toBe(true);
  });
});

describe("useSettingsSelector", () => {
  it("re-renders its reader only when the part it reads changes", () => {
    let renders = 0;
    let language = "";
    function Reader() {
      language = useSettingsSelector((settings) => settings.uiLanguage);
      renders++;
      return null;
    }
    const { wrapper: I18n } = withI18n();
    render(
      <I18n>
        <SettingsProvider>
          <Probe />
          <Reader />
        </SettingsProvider>
      </I18n>,
    );
    const before = renders;
    act(() => context.update({ unwatchedOnly: true, home: { showShorts: false, showRandomFind: true } }));
    expect(context.settings.unwatchedOnly).toBe(true);
    expect(renders).toBe(before);
    act(() => context.update({ uiLanguage: "en" }));
    expect(language).toBe("en");
    expect(renders).toBe(before + 1);
  });
});
