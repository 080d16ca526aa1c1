import { useCollection } from "../dataHooks";
import { collectionPath } from "../paths";
import { VideoShelf } from "../videos/VideoShelf";
import { HOME_SHELF_SIZE } from "./homeShelves";

/** A home collection's first videos; nothing while it loads, fails or is empty. */
export function CollectionShelf({ slug, title }: { slug: string; title: string }) {
  const videos = useCollection(slug).data?.videos;
  if (!videos || videos.length === 0) return null;
  return <VideoShelf title={title} to={collectionPath(slug)} videos={videos.slice(0, HOME_SHELF_SIZE)} />;
}
