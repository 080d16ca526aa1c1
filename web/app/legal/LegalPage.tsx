import { useTranslation } from "react-i18next";
import { PageHeader } from "../../kit/ui";
import { LegalDocument } from "./LegalDocument";
import { legalTextFor } from "./legalText";

export function LegalPage() {
  const { i18n } = useTranslation();
  return (
    <div className="mx-auto max-w-2xl">
      <PageHeader title={legalTextFor(i18n.language).title} />
      <LegalDocument />
    </div>
  );
}

