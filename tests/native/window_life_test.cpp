// Window life in real windows on the test session's display (run by the
// desktop tests, where GLib criticals are fatal): no swipe navigation without
// a device that can swipe, no GL driver in the program's process when it
// draws without compositing, a destroyed window leaves no handler on a dead
// object, a second launch builds window main anew, and a page whose process
// keeps dying ends on the shell's own error page.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "display_app.h"

namespace {

using namespace std::chrono_literals;
using display_app::until;
using display_app::until_within;

constexpr const char* kDriverList = "__EGL_VENDOR_LIBRARY_FILENAMES";

bool file_has(const std::string& path, std::string_view text) {
  std::ifstream file(path, std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return content.find(text) != std::string::npos;
}

// The steps, run from the ready event; answers what went wrong, if anything.
std::string live_through(shell::AppHandle& app, std::vector<std::string>& steps) {
  // 0. The test display has no touchpad or touchscreen: no swipe can happen,
  // so no picture of each page left is kept for one.
  shell::Window* first = app.window("main");
  if (!first) return "window main was not built";
  if (webkit_settings_get_enable_back_forward_navigation_gestures(webkit_web_view_get_settings(first->web_view()))) {
    return "swipe navigation is on without a device that can swipe";
  }
  steps.push_back("no swipe");

  // Drawn without compositing, this process needs no GL driver; the page's
  // process, started after the program was built, gets the environment back.
  display_app::until_page_answers(first->web_view());
  if (file_has("/proc/self/maps", "/libEGL_")) return "a GL driver was loaded into the program's process";
  if (g_getenv(kDriverList)) return "the GL driver list was not put back";
  for (pid_t pid : display_app::web_processes()) {
    if (file_has("/proc/" + std::to_string(pid) + "/environ", kDriverList)) {
      return "the page's process started with the GL driver list changed";
    }
  }
  steps.push_back("no GL driver");

  // 1. Window main goes away as a destroyed window does.
  if (!first->destroy()) return "window main was not there to destroy";
  until([&] { return app.window("main") == nullptr; });
  until([] { return g_main_context_pending(nullptr) == FALSE; });  // its deferred deletion ran
  steps.push_back("destroyed");

  // 2. A second launch builds it anew.
  g_application_activate(g_application_get_default());
  shell::Window* main = app.window("main");
  if (!main) return "a second launch did not build window main";
  steps.push_back("rebuilt");

  // 3. Its page's process dies three times in a row: two reloads, then the
  // error page.
  WebKitWebView* view = main->web_view();
  auto loaded = [view] { return !webkit_web_view_is_loading(view) && webkit_web_view_get_uri(view); };
  for (int crash = 1; crash <= 3; ++crash) {
    until(loaded);
    display_app::until_page_answers(view);
    for (pid_t pid : display_app::web_processes()) kill(pid, SIGKILL);
    until([view] { return webkit_web_view_is_loading(view) != FALSE; });
    until(loaded);
  }
  // The engine may report a load done between the death and our page's
  // load; the error page is there once its title is.
  auto titled = [view] { return webkit_web_view_get_title(view) && *webkit_web_view_get_title(view); };
  if (!until_within(30s, [&] { return loaded() && titled(); })) return "no page with a title after three crashes";
  const char* title = webkit_web_view_get_title(view);
  if (std::string(title) != "This page stopped working") {
    return std::string("the page after three crashes: ") + (title ? title : "(no title)");
  }
  steps.push_back("error page");
  return "";
}

}  // namespace

TEST(WindowLife, DestroyedRebuiltAndCrashedWindows) {
  shell::ShellOptions options;
  options.crash_back_off = {{0ms, 0ms}, 60s};  // two reloads at once, then the error page
  std::vector<std::string> steps;
  display_app::run_steps("org.orvello.windowlife", options,
                         [&](shell::AppHandle& app) { return live_through(app, steps); });
  EXPECT_EQ(steps, (std::vector<std::string>{"no swipe", "no GL driver", "destroyed", "rebuilt", "error page"}));
}
