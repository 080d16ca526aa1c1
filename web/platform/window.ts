// Window operations of the shell. Every operation names the window it acts
// on by label; the permission check concerns the calling window only.
import { invoke, shellBridge } from "./bridge";
import { listen, WINDOW_DESTROYED, WINDOW_FOCUS, WINDOW_RESIZED, type Unlisten } from "./events";

export interface PhysicalSize {
  width: number;
  height: number;
}

export interface PhysicalPosition {
  x: number;
  y: number;
}

export interface Monitor {
  name: string | null;
  position: PhysicalPosition;
  size: PhysicalSize;
  workArea: { position: PhysicalPosition; size: PhysicalSize };
  scaleFactor: number;
}

export class ShellWindow {
  constructor(readonly label: string) {}

  private call<T = void>(operation: string, args: Record<string, unknown> = {}): Promise<T> {
    return invoke<T>(`window.${operation}`, { label: this.label, ...args });
  }

  show(): Promise<void> {
    return this.call("show");
  }
  unminimize(): Promise<void> {
    return this.call("unminimize");
  }
  setFocus(): Promise<void> {
    return this.call("set_focus");
  }
  startDragging(): Promise<void> {
    return this.call("start_dragging");
  }
  setFullscreen(fullscreen: boolean): Promise<void> {
    return this.call("set_fullscreen", { fullscreen });
  }
  isFullscreen(): Promise<boolean> {
    return this.call<boolean>("is_fullscreen");
  }
  isFocused(): Promise<boolean> {
    return this.call<boolean>("is_focused");
  }
  isVisible(): Promise<boolean> {
    return this.call<boolean>("is_visible");
  }
  isMinimized(): Promise<boolean> {
    return this.call<boolean>("is_minimized");
  }
  destroy(): Promise<void> {
    return this.call("destroy");
  }
  currentMonitor(): Promise<Monitor | null> {
    return this.call<Monitor | null>("current_monitor");
  }
  scaleFactor(): Promise<number> {
    return this.call<number>("scale_factor");
  }
  outerSize(): Promise<PhysicalSize> {
    return this.call<PhysicalSize>("outer_size");
  }
  innerSize(): Promise<PhysicalSize> {
    return this.call<PhysicalSize>("inner_size");
  }
  outerPosition(): Promise<PhysicalPosition> {
    return this.call<PhysicalPosition>("outer_position");
  }

  /** Runs `handler` with the new inner size whenever this window is resized. */
  onResized(handler: (size: PhysicalSize) => void): Promise<Unlisten> {
    return listen<{ label: string } & PhysicalSize>(WINDOW_RESIZED, ({ payload }) => {
      if (payload.label === this.label) handler({ width: payload.width, height: payload.height });
    });
  }

  /** Runs `handler` whenever this window gains or loses focus. */
  onFocusChanged(handler: (focused: boolean) => void): Promise<Unlisten> {
    return listen<{ label: string; focused: boolean }>(WINDOW_FOCUS, ({ payload }) => {
      if (payload.label === this.label) handler(payload.focused);
    });
  }

  /** Runs `handler` once this window has been destroyed. */
  onDestroyed(handler: () => void): Promise<Unlisten> {
    return listen<{ label: string }>(WINDOW_DESTROYED, ({ payload }) => {
      if (payload.label === this.label) handler();
    });
  }
}

/** The window this page lives in. Only meaningful inside the desktop host. */
export function currentWindow(): ShellWindow {
  const bridge = shellBridge();
  if (!bridge) throw new Error("Not running in the desktop host");
  return new ShellWindow(bridge.label);
}

/** The window with the given label, or null when no such window exists. */
export async function windowByLabel(label: string): Promise<ShellWindow | null> {
  const labels = await invoke<string[]>("window.list");
  return labels.includes(label) ? new ShellWindow(label) : null;
}
