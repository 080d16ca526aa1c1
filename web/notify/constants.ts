// What the two notifiers share.

/** Both notifiers check this often. */
export const NOTIFIER_PERIOD_MS = 600_000;
/** They ask for what was published in this many hours. */
export const WITHIN_HOURS = 48;
