import { memo } from "react";
import type { Video } from "../records";
import { VideoCard } from "./VideoCard";

/** As many columns as fit, each at least 210 px; also the grid of other card lists. */
export const VIDEO_GRID_CLASS = "grid grid-cols-[repeat(auto-fill,minmax(210px,1fr))] gap-x-5 gap-y-7";

// A grid can hold thousands of cards: those off screen skip layout and paint
// until they come near, standing in with the size they last had. Until a card
// has been shown once it stands in with the height of a card with one line of
// title at the usual column width: a guess far off moves every card below it
// when the card first renders, which costs a relayout of the whole grid.
const OFF_SCREEN_CARD = "[contain-intrinsic-size:auto_220px] [content-visibility:auto]";

/** One card per video, keyed by id, in the given order. */
export const VideoGrid = memo(function VideoGrid({ videos }: { videos: readonly Video[] }) {
  return (
    <div className={VIDEO_GRID_CLASS}>
      {videos.map((video) => (
        <VideoCard key={video.id} video={video} className={OFF_SCREEN_CARD} />
      ))}
    </div>
  );
});
