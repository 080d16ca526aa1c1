import { useEffect, useState } from "react";
import { isDesktop } from "../../kit/platform";

/** The running version from the desktop host; null in a browser, until it answers, or when it cannot tell. */
export function useAppVersion(): string | null {
  const [version, setVersion] = useState<string | null>(null);
  useEffect(() => {
    if (!isDesktop) return undefined;
    let live = true;
    import("../../platform/app")
      .then(({ getVersion }) => getVersion())
      .then(
        (answer) => {
          if (live && typeof answer === "string") setVersion(answer);
        },
        () => undefined,
      );
    return () => {
      live = false;
    };
  }, []);
  return version;
}
