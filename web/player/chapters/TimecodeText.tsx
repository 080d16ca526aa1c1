import { Fragment } from "react";
import { seekAndPlay } from "../core/playerState";
import { splitTimecodes } from "./timecodes";

export interface TimecodeTextProps {
  text: string;
  videoId: string;
  /** Seconds; unknown when 0 or missing. */
  duration?: number | null;
}

/** Text whose timecodes play the video from there. */
export function TimecodeText({ text, videoId, duration }: TimecodeTextProps) {
  return (
    <>
      {splitTimecodes(text, duration).map((part, index) =>
        part.kind === "text" ? (
          <Fragment key={index}>{part.text}</Fragment>
        ) : (
          <button
            key={index}
            type="button"
            onClick={() => seekAndPlay(videoId, part.seconds)}
            className="font-medium text-accent tabular-nums hover:underline"
          >
            {part.text}
          </button>
        ),
      )}
    </>
  );
}
