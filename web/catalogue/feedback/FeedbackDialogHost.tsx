import { lazy, Suspense } from "react";
import { closeFeedback, useFeedbackDialog } from "./feedbackStore";

// The dialog's code loads the first time it opens.
const FeedbackDialog = lazy(() => import("./FeedbackDialog").then((module) => ({ default: module.FeedbackDialog })));

/** The one place the feedback dialog is shown; nothing while it is closed. */
export function FeedbackDialogHost() {
  const state = useFeedbackDialog();
  if (!state) return null;
  // Another kind or link starts a fresh dialog; closing always forgets what was typed.
  return (
    <Suspense fallback={null}>
      <FeedbackDialog key={`${state.kind}\n${state.url}`} initial={state} onClose={closeFeedback} />
    </Suspense>
  );
}
