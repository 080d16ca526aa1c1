import { readPlayerCommand, reportMessage, type PlayerCommand, type PlayerReportType, type ReportData } from "../protocol/playerProtocol";

export interface ParentChannel {
  report(type: PlayerReportType, data?: ReportData): void;
}

/**
 * The page's only link to the application: commands count only from the
 * parent window, from an allowed origin, with the tag; reports go to the
 * parent only, addressed to its origin.
 */
export function openParentChannel(
  win: Window,
  allowedOrigins: readonly string[],
  onCommand: (command: PlayerCommand) => void,
): ParentChannel {
  const framed = win.parent !== win;
  let targets = framed ? initialTargets(win, allowedOrigins) : [];

  win.addEventListener("message", (event) => {
    if (!framed || event.source !== win.parent || !allowedOrigins.includes(event.origin)) return;
    const command = readPlayerCommand(event.data);
    if (command === null) return;
    targets = [event.origin];
    onCommand(command);
  });

  return {
    report(type, data) {
      const message = reportMessage(type, data);
      for (const origin of targets) win.parent.postMessage(message, origin);
    },
  };
}

// The browser names the parent's origin where it can (ancestorOrigins); a
// parent outside the list gets nothing. Where it cannot, each allowed origin
// is offered in turn: the browser delivers to the one the parent really has,
// and the first command pins it.
function initialTargets(win: Window, allowedOrigins: readonly string[]): string[] {
  const ancestors = win.location.ancestorOrigins as DOMStringList | undefined;
  if (ancestors === undefined) return [...allowedOrigins];
  const parent = ancestors.item(0);
  return parent !== null && allowedOrigins.includes(parent) ? [parent] : [];
}
