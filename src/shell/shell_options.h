// How the shell runs: the engine's drawing, automation, the benches' marks
// and the recovery of crashed pages. Set once, before the application.
#pragma once

#include <glib.h>

#include <filesystem>
#include <optional>

#include "crash_recovery.h"

namespace shell {

// How the web engine draws; the member defaults are WebKit's own.
struct EngineOptions {
  // Off: pages are drawn without accelerated compositing (no GL buffers):
  // every scrolled frame is painted again on the page's main thread. Without
  // a GPU render node WebKit composites with software GL, which costs more
  // memory, CPU and frame time than painting without it, so for_machine()
  // turns it off there.
  bool accelerated_compositing = true;

  // The options for this machine, whose DRM devices are in `device_dir`.
  static EngineOptions for_machine(const std::filesystem::path& device_dir = "/dev/dri");
};

struct ShellOptions {
  // Let WebKitWebDriver drive the main window (--automation).
  bool automation = false;
  EngineOptions engine;
  // When set (monotonic microseconds at launch), each window prints
  // "first-contentful-paint <ms since launch>" on stdout once; for benches.
  std::optional<gint64> first_paint_mark_from;
  // How a window's page comes back after its process died.
  CrashBackOff crash_back_off;
};

}  // namespace shell
