import { Check, Link2 } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "../../kit/ui";
import { copyText } from "./copyText";

const CONFIRM_MS = 2000;

/** Copies the address; says so for two seconds when it worked. */
export function CopyLinkButton({ url }: { url: string }) {
  const { t } = useTranslation();
  const [copied, setCopied] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout>>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);
  return (
    <Button
      title={url}
      onClick={async () => {
        if (!(await copyText(url))) return;
        setCopied(true);
        clearTimeout(timer.current);
        timer.current = setTimeout(() => setCopied(false), CONFIRM_MS);
      }}
    >
      {copied ? <Check size={15} aria-hidden /> : <Link2 size={15} aria-hidden />}
      <span aria-live="polite">{t(copied ? "video.linkCopied" : "video.copyLink")}</span>
    </Button>
  );
}
