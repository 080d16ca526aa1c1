// Whether the user has agreed to the current legal text.
import { useCallback, useEffect, useState } from "react";
import { readStored, STORAGE_CLEARED_EVENT, writeStored } from "../../kit/storage";

/** The version of the legal text; consent given to any other version does not count. */
export const LEGAL_VERSION = "2026-11-25";

export const CONSENT_KEY = "consent.v1";

export interface Consent {
  version: string;
  /** Epoch milliseconds. */
  acceptedAt: number;
}

/** Whether a stored value is consent to the current legal text. */
export function isCurrentConsent(value: unknown): boolean {
  return typeof value === "object" && value !== null && (value as Partial<Consent>).version === LEGAL_VERSION;
}

export function useConsent(): { accepted: boolean; accept: () => void } {
  const [accepted, setAccepted] = useState(() => isCurrentConsent(readStored(CONSENT_KEY)));

  // Clearing all local data takes the consent with it.
  useEffect(() => {
    const revoke = () => setAccepted(false);
    window.addEventListener(STORAGE_CLEARED_EVENT, revoke);
    return () => window.removeEventListener(STORAGE_CLEARED_EVENT, revoke);
  }, []);

  const accept = useCallback(() => {
    const consent: Consent = { version: LEGAL_VERSION, acceptedAt: Date.now() };
    writeStored(CONSENT_KEY, consent);
    setAccepted(true);
  }, []);

  return { accepted, accept };
}
