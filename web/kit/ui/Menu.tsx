// Dropdown menus: thin wrappers that give the menu library our look.
import * as DropdownMenu from "@radix-ui/react-dropdown-menu";
import clsx from "clsx";
import { Check } from "lucide-react";
import { createContext, useContext, useState, type ComponentPropsWithRef, type ReactNode } from "react";

const ITEM =
  "flex h-8 cursor-default items-center gap-2.5 rounded-lg px-2.5 outline-none select-none data-[highlighted]:bg-accent data-[highlighted]:text-accent-fg data-[disabled]:opacity-40";

// Whether the menu around is open.
const MenuOpen = createContext(false);

/** The menu root. Modal by default: the rest of the page is inert while it is open. */
export function Menu({ modal = true, open, defaultOpen = false, onOpenChange, ...props }: DropdownMenu.DropdownMenuProps) {
  const [ownOpen, setOwnOpen] = useState(defaultOpen);
  const shown = open ?? ownOpen;
  return (
    <MenuOpen.Provider value={shown}>
      <DropdownMenu.Root
        modal={modal}
        open={shown}
        onOpenChange={(next) => {
          setOwnOpen(next);
          onOpenChange?.(next);
        }}
        {...props}
      />
    </MenuOpen.Provider>
  );
}

/** Its tooltip (`title`) only while the menu is closed: it would hang over the open menu. */
export function MenuTrigger({ title, ...props }: ComponentPropsWithRef<typeof DropdownMenu.Trigger>) {
  const open = useContext(MenuOpen);
  return <DropdownMenu.Trigger title={open ? undefined : title} {...props} />;
}

export function MenuContent({ className, sideOffset = 6, collisionPadding = 8, ...props }: ComponentPropsWithRef<typeof DropdownMenu.Content>) {
  return (
    <DropdownMenu.Portal>
      <DropdownMenu.Content
        sideOffset={sideOffset}
        collisionPadding={collisionPadding}
        className={clsx("z-50 min-w-52 rounded-xl border border-line bg-surface p-1 text-[13px] text-fg shadow-pop outline-none", className)}
        {...props}
      />
    </DropdownMenu.Portal>
  );
}

export function MenuItem({ className, ...props }: ComponentPropsWithRef<typeof DropdownMenu.Item>) {
  return <DropdownMenu.Item className={clsx(ITEM, className)} {...props} />;
}

export function MenuLabel({ children }: { children: ReactNode }) {
  return <DropdownMenu.Label className="px-2.5 pt-1.5 pb-1 text-xs font-medium text-fg-3">{children}</DropdownMenu.Label>;
}

/** A checkbox item; a caller that prevents the default in onSelect keeps the menu open. */
export function MenuCheckItem({ className, children, ...props }: ComponentPropsWithRef<typeof DropdownMenu.CheckboxItem>) {
  return (
    <DropdownMenu.CheckboxItem className={clsx(ITEM, "relative pl-8", className)} {...props}>
      <DropdownMenu.ItemIndicator className="absolute left-2.5 inline-flex items-center">
        <Check size={14} strokeWidth={2.4} aria-hidden />
      </DropdownMenu.ItemIndicator>
      {children}
    </DropdownMenu.CheckboxItem>
  );
}

export function MenuSeparator() {
  return <DropdownMenu.Separator className="mx-1 my-1 h-px bg-line" />;
}
