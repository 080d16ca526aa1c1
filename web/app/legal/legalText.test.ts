import { afterEach, describe, expect, it, vi } from "vitest";
import { openExternal } from "../../kit/openExternal";
import { LEGAL_LINKS, legalTextFor } from "./legalText";

describe("legalTextFor", () => {
  it.each([
    ["en", "Privacy and terms"],
    ["ru", "Конфиденциальность и условия"],
    ["uk", "Приватність та умови"],
    ["de", "Приватність та умови"],
    ["", "Приватність та умови"],
  ])("%s gives %s", (language, title) => {
    expect(legalTextFor(language).title).toBe(title);
  });

  it("has the same eight sections, paragraphs and links in every language", () => {
    const shape = (language: string) =>
      legalTextFor(language).sections.map((section) => [section.paragraphs.length, section.link?.to ?? null]);
    const want = [
      [2, null],
      [1, "youtubeTerms"],
      [2, null],
      [2, null],
      [1, null],
      [1, "googlePrivacy"],
      [1, null],
      [1, null],
    ];
    for (const language of ["uk", "ru", "en"]) expect(shape(language)).toEqual(want);
  });
});

describe("LEGAL_LINKS", () => {
  afterEach(() => vi.unstubAllGlobals());

  it.each(Object.entries(LEGAL_LINKS))("%s passes the outside-link door", async (_key, address) => {
    const open = vi.fn();
    vi.stubGlobal("open", open);
    await expect(openExternal(address)).resolves.toBe(true);
    expect(open).toHaveBeenCalledWith(address, "_blank", "noopener");
  });
});
