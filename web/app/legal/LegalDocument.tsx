import { ExternalLink } from "lucide-react";
import { useTranslation } from "react-i18next";
import { openExternal } from "../../kit/openExternal";
import { LEGAL_LINKS, legalTextFor } from "./legalText";

/** The legal text of the current interface language; it can be selected and copied. */
export function LegalDocument() {
  const { i18n } = useTranslation();
  const text = legalTextFor(i18n.language);
  return (
    <article className="selectable flex max-w-2xl flex-col gap-6 text-[14px] leading-relaxed text-fg-2">
      {text.sections.map((section) => (
        <section key={section.title} className="flex flex-col gap-2">
          <h2 className="text-[16px] font-semibold text-fg">{section.title}</h2>
          {section.paragraphs.map((paragraph) => (
            <p key={paragraph}>{paragraph}</p>
          ))}
          {section.link && (
            <button
              type="button"
              onClick={() => void openExternal(LEGAL_LINKS[section.link!.to])}
              className="inline-flex w-fit items-center gap-1.5 font-medium text-accent hover:underline"
            >
              {section.link.label}
              <ExternalLink size={14} aria-hidden />
            </button>
          )}
        </section>
      ))}
      <p className="text-[12px] text-fg-3">{text.updated}</p>
    </article>
  );
}
