import { useMutation, useQueryClient } from "@tanstack/react-query";
import clsx from "clsx";
import { CircleCheck, X } from "lucide-react";
import { useId, useRef, useState, type FormEvent, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useSettingsSelector } from "../../kit/SettingsProvider";
import { Button, Dialog, IconButton } from "../../kit/ui";
import type { FeedbackDialogState } from "./feedbackStore";
import { feedbackErrorKey, feedbackResultKeys, feedbackValidity } from "./feedbackForm";
import {
  COMMENT_MAX_LENGTH,
  CONTACT_MAX_LENGTH,
  FEEDBACK_KINDS,
  feedbackRequest,
  submitFeedback,
  type FeedbackKind,
} from "./submitFeedback";

export interface FeedbackDialogProps {
  initial: FeedbackDialogState;
  onClose(): void;
}

const FIELD =
  "w-full rounded-lg border border-line bg-surface px-3 text-[13.5px] text-fg placeholder:text-fg-3 focus:outline-2 focus:outline-accent aria-[invalid=true]:border-red-500";

/** The modal form for a channel suggestion, a removal request or other feedback. */
export function FeedbackDialog({ initial, onClose }: FeedbackDialogProps) {
  const { t } = useTranslation();
  const uiLanguage = useSettingsSelector((settings) => settings.uiLanguage);
  const [kind, setKind] = useState<FeedbackKind>(initial.kind);
  const [url, setUrl] = useState(initial.url);
  const [comment, setComment] = useState("");
  const [contact, setContact] = useState("");
  const [attempted, setAttempted] = useState(false);
  const queryClient = useQueryClient();
  // This dialog's own sends: one closed while sending leaves its outcome to no one.
  const mutationKey = ["feedback", useId()];
  const sending = useMutation({
    mutationKey,
    mutationFn: submitFeedback,
    // Offline, a send fails at once and says so rather than waiting for the network.
    networkMode: "always",
  });
  const urlField = useRef<HTMLInputElement>(null);
  const titleId = useId();
  const ids = { url: useId(), urlHint: useId(), comment: useId(), commentHint: useId(), contact: useId() };

  const fields = { kind, url, comment, contact };
  const validity = feedbackValidity(fields);
  const showUrlError = attempted && validity.urlInvalid;
  const showCommentError = attempted && validity.commentInvalid;

  const send = (event: FormEvent) => {
    event.preventDefault();
    // The cache knows at once that a send is under way, before the button shows it.
    if (queryClient.isMutating({ mutationKey }) > 0) return;
    setAttempted(true);
    if (validity.urlInvalid || validity.commentInvalid) return;
    sending.mutate(feedbackRequest(fields, uiLanguage));
  };
  const result = sending.data?.result ?? null;
  const errorKey = sending.isError ? feedbackErrorKey(sending.error) : null;

  const optional = (label: string, isOptional: boolean) => (isOptional ? `${label} · ${t("request.optional")}` : label);

  let body: ReactNode;
  if (result !== null) {
    const keys = feedbackResultKeys(result, kind);
    body = (
      <div className="flex flex-col items-center py-4 text-center">
        <CircleCheck size={40} strokeWidth={1.6} aria-hidden className="text-accent" />
        <h3 className="mt-3 text-[16px] font-semibold text-fg">{t(keys.title)}</h3>
        <p className="mt-1.5 text-[13px] text-fg-2">{t(keys.hint)}</p>
        <Button variant="primary" className="mt-5" onClick={onClose}>
          {t("request.close")}
        </Button>
      </div>
    );
  } else {
    body = (
      // Spaced with margins, not as a flex column: WebKit (2.50) lays a fieldset
      // with a legend out as a flex item the legend's height too tall at first.
      <form noValidate onSubmit={send} className="space-y-4">
        <p className="text-[13px] leading-snug text-fg-2">{t("request.intro")}</p>
        <fieldset className="flex flex-col gap-1.5">
          <legend className="mb-1.5 text-[13px] font-medium text-fg">{t("request.kindLabel")}</legend>
          {FEEDBACK_KINDS.map((choice) => (
            <label
              key={choice}
              className={clsx(
                "flex cursor-pointer items-center gap-2.5 rounded-lg border px-3 py-2 text-[13.5px] transition-colors duration-150",
                choice === kind ? "border-transparent bg-accent-soft text-accent" : "border-line text-fg hover:bg-surface-2",
              )}
            >
              <input type="radio" name="feedback-kind" value={choice} checked={choice === kind} onChange={() => setKind(choice)} className="accent-current" />
              {t(`request.kind.${choice}`)}
            </label>
          ))}
        </fieldset>
        <div className="flex flex-col gap-1.5">
          <label htmlFor={ids.url} className="text-[13px] font-medium text-fg">
            {optional(t("request.url"), kind === "other")}
          </label>
          <input
            ref={urlField}
            id={ids.url}
            type="url"
            value={url}
            onChange={(event) => setUrl(event.target.value)}
            spellCheck={false}
            autoCapitalize="off"
            autoComplete="off"
            placeholder="https://www.youtube.com/@…"
            aria-invalid={showUrlError}
            aria-describedby={showUrlError ? ids.urlHint : undefined}
            className={clsx(FIELD, "h-9")}
          />
          {showUrlError && (
            <p id={ids.urlHint} className="text-[12px] text-red-600 dark:text-red-400">
              {t("request.urlHint")}
            </p>
          )}
        </div>
        <div className="flex flex-col gap-1.5">
          <label htmlFor={ids.comment} className="text-[13px] font-medium text-fg">
            {optional(t("request.comment"), kind !== "other")}
          </label>
          <textarea
            id={ids.comment}
            rows={3}
            value={comment}
            maxLength={COMMENT_MAX_LENGTH}
            onChange={(event) => setComment(event.target.value.slice(0, COMMENT_MAX_LENGTH))}
            placeholder={t(`request.commentPlaceholder.${kind}`)}
            aria-invalid={showCommentError}
            aria-describedby={showCommentError ? ids.commentHint : undefined}
            className={clsx(FIELD, "resize-y py-2")}
          />
          {showCommentError && (
            <p id={ids.commentHint} className="text-[12px] text-red-600 dark:text-red-400">
              {t("request.commentHint")}
            </p>
          )}
        </div>
        <div className="flex flex-col gap-1.5">
          <label htmlFor={ids.contact} className="text-[13px] font-medium text-fg">
            {optional(t("request.contact"), true)}
          </label>
          <input
            id={ids.contact}
            type="text"
            value={contact}
            maxLength={CONTACT_MAX_LENGTH}
            onChange={(event) => setContact(event.target.value.slice(0, CONTACT_MAX_LENGTH))}
            placeholder={t("request.contactPlaceholder")}
            className={clsx(FIELD, "h-9")}
          />
        </div>
        <p className="text-[12px] text-fg-3">{t("request.privacy")}</p>
        {errorKey && (
          <p role="alert" className="rounded-lg bg-red-500/10 px-3 py-2 text-[13px] text-red-700 dark:text-red-300">
            {t(errorKey)}
          </p>
        )}
        <div className="flex justify-end gap-2">
          <Button onClick={onClose}>{t("request.cancel")}</Button>
          <Button type="submit" variant="primary" disabled={sending.isPending}>
            {t(sending.isPending ? "request.sending" : "request.send")}
          </Button>
        </div>
      </form>
    );
  }

  return (
    <Dialog labelledBy={titleId} onClose={onClose} initialFocus={urlField} className="overflow-y-auto p-5">
      <div className="mb-3 flex items-center justify-between gap-3">
        <h2 id={titleId} className="text-[17px] font-semibold text-fg">
          {t("request.title")}
        </h2>
        <IconButton label={t("request.close")} onClick={onClose}>
          <X size={18} aria-hidden />
        </IconButton>
      </div>
      {body}
    </Dialog>
  );
}
