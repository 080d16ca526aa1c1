import {
  Bell,
  BellOff,
  Bookmark,
  BookmarkCheck,
  Clock,
  ClockCheck,
  Ellipsis,
  ExternalLink,
  Link2,
  RotateCcwClock,
  Tv,
  X,
} from "lucide-react";
import { useLayoutEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { hasEntry, useLibraryActions, useLibrarySelector } from "../../library";
import { openExternal } from "../../kit/openExternal";
import { Menu, MenuContent, MenuItem, MenuSeparator, MenuTrigger } from "../../kit/ui";
import { youtubeWatchUrl } from "../../kit/youtube";
import { channelPath } from "../paths";
import type { Video } from "../records";
import { useReminderToggle } from "./useReminderToggle";
import { useFixedT } from "./useFixedT";

export interface VideoCardMenuProps {
  video: Video;
  /** Offer to remove the video from the history. */
  historyActions?: boolean;
  /** Offer to drop it from continue watching. */
  continueActions?: boolean;
}

const ICON = { size: 16, "aria-hidden": true } as const;

const TRIGGER_CLASS =
  "inline-flex size-7 shrink-0 items-center justify-center rounded-lg text-fg-2 opacity-0 transition-[opacity,background-color] duration-150 group-focus-within:opacity-100 group-hover:opacity-100 hover:bg-surface-2 hover:text-fg focus-visible:opacity-100 data-[state=open]:bg-surface-2 data-[state=open]:opacity-100";

/** How the stand-in trigger was first used, so the real one can carry on from there. */
type Wake = "focus" | "open";

/**
 * A card's "more" menu. A long feed holds thousands of cards and every menu
 * root listens to the whole document, so until the trigger is first pressed or
 * focused it is a look-alike button; the menu mounts then and carries on from
 * there (the trigger focused, or the menu opening as the real trigger opens it
 * on a press).
 */
export function VideoCardMenu({ video, historyActions = false, continueActions = false }: VideoCardMenuProps) {
  const t = useFixedT();
  const [wake, setWake] = useState<Wake | null>(null);
  const trigger = useRef<HTMLButtonElement>(null);
  useLayoutEffect(() => {
    if (wake === "focus") trigger.current?.focus();
  }, [wake]);

  const label = t("video.more");
  const icon = <Ellipsis size={18} aria-hidden />;
  if (wake === null) {
    return (
      <button
        type="button"
        aria-haspopup="menu"
        aria-expanded="false"
        data-state="closed"
        aria-label={label}
        title={label}
        className={TRIGGER_CLASS}
        onFocus={() => setWake("focus")}
        onPointerDown={(event) => {
          if (event.button !== 0 || event.ctrlKey) return;
          // As the real trigger does: the opening menu takes the focus, not the button.
          event.preventDefault();
          setWake("open");
        }}
      >
        {icon}
      </button>
    );
  }
  return (
    <Menu defaultOpen={wake === "open"}>
      <MenuTrigger ref={trigger} aria-label={label} title={label} className={TRIGGER_CLASS}>
        {icon}
      </MenuTrigger>
      <MenuContent align="end">
        <VideoCardMenuItems video={video} historyActions={historyActions} continueActions={continueActions} />
      </MenuContent>
    </Menu>
  );
}

// Mounted only while the menu is open, so a long list of closed menus reads
// nothing from the library.
function VideoCardMenuItems({ video, historyActions, continueActions }: Required<VideoCardMenuProps>) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const library = useLibraryActions();
  const saved = useLibrarySelector((state) => hasEntry(state.saved, video.id));
  const later = useLibrarySelector((state) => hasEntry(state.watchLater, video.id));
  const reminder = useReminderToggle(video);
  const watchUrl = youtubeWatchUrl(video.youtubeId);

  return (
    <>
      <MenuItem onSelect={() => library.toggleSaved(video.id)}>
        {saved ? <BookmarkCheck {...ICON} /> : <Bookmark {...ICON} />}
        {t(saved ? "library.unsave" : "library.save")}
      </MenuItem>
      <MenuItem onSelect={() => library.toggleWatchLater(video.id)}>
        {later ? <ClockCheck {...ICON} /> : <Clock {...ICON} />}
        {t(later ? "library.removeWatchLater" : "library.addWatchLater")}
      </MenuItem>
      {reminder.available && (
        <MenuItem onSelect={reminder.toggle}>
          {reminder.on ? <BellOff {...ICON} /> : <Bell {...ICON} />}
          {t(reminder.on ? "reminders.remove" : "reminders.add")}
        </MenuItem>
      )}
      {continueActions && (
        <MenuItem onSelect={() => library.removeProgress(video.id)}>
          <X {...ICON} />
          {t("library.removeFromContinue")}
        </MenuItem>
      )}
      {historyActions && (
        <MenuItem onSelect={() => library.removeFromHistory(video.id)}>
          <RotateCcwClock {...ICON} />
          {t("library.removeFromHistory")}
        </MenuItem>
      )}
      <MenuSeparator />
      <MenuItem onSelect={() => void openExternal(watchUrl)}>
        <ExternalLink {...ICON} />
        {t("video.openOnYouTube")}
      </MenuItem>
      <MenuItem onSelect={() => copyText(watchUrl)}>
        <Link2 {...ICON} />
        {t("video.copyLink")}
      </MenuItem>
      <MenuItem onSelect={() => void navigate(channelPath(video.channelId))}>
        <Tv {...ICON} />
        {t("video.goToChannel")}
      </MenuItem>
    </>
  );
}

/** Copies to the clipboard; a refusal is not worth a message. */
function copyText(text: string): void {
  navigator.clipboard?.writeText(text).catch(() => undefined);
}
