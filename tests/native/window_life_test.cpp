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

#include "lib/app_context.h"
#include "lib/host.h"
#include "lib/packed_assets.h"

namespace {

using namespace std::chrono_literals;

// Runs the main loop until `done` holds.
void until(const std::function<bool()>& done) {
  while (!done()) g_main_context_iteration(nullptr, TRUE);
}

// The same with a budget, for a wait whose failure would otherwise hang.
bool until_within(std::chrono::seconds budget, const std::function<bool()>& done) {
  bool expired = false;
  guint timer = g_timeout_add_seconds(
      static_cast<guint>(budget.count()),
      [](gpointer flag) -> gboolean {
        *static_cast<bool*>(flag) = true;
        return G_SOURCE_REMOVE;
      },
      &expired);
  until([&] { return done() || expired; });
  if (!expired) g_source_remove(timer);
  return !expired || done();
}

// This process's web processes, found through its children.
std::vector<pid_t> web_processes() {
  std::vector<pid_t> found;
  std::vector<pid_t> parents = {getpid()};
  while (!parents.empty()) {
    pid_t parent = parents.back();
    parents.pop_back();
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(parent) + "/task")) {
      std::ifstream children(task.path() / "children");
      pid_t child = 0;
      while (children >> child) {
        parents.push_back(child);
        std::ifstream name("/proc/" + std::to_string(child) + "/comm");
        std::string comm;
        std::getline(name, comm);
        if (comm.starts_with("WebKitWebProces")) found.push_back(child);
      }
    }
  }
  return found;
}

shell::ShellContext context() {
  auto built = build_app_context(packed_assets());
  EXPECT_TRUE(built) << built.error();
  AppContext app = std::move(built).value();
  shell::ShellContext shell;
  shell.name = app.config.appName;
  shell.version = app.config.version;
  shell.identifier = "org.orvello.windowlife";  // not the program's: it may run beside it
  shell.windows = app.config.windowDefinitions;
  shell.csp = app.config.contentSecurityPolicy;
  shell.assets = app.assets;
  shell.permissions = app.permissions;
  shell.opener_scope = app.openerUrlScope;
  return shell;
}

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
  until([] { return !web_processes().empty(); });
  if (file_has("/proc/self/maps", "/libEGL_")) return "a GL driver was loaded into the program's process";
  if (g_getenv(kDriverList)) return "the GL driver list was not put back";
  for (pid_t pid : web_processes()) {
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
    until([&] { return loaded() && !web_processes().empty(); });
    for (pid_t pid : web_processes()) kill(pid, SIGKILL);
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
  options.crash_back_off = {{0ms, 0ms}, 60s};      // two reloads at once, then the error page
  options.engine.accelerated_compositing = false;  // as on a machine without a GPU
  auto built = shell::ApplicationBuilder()
                   .setup(setup_app)
                   .on_window_event(handle_window_event)
                   .options(options)
                   .build(context());
  ASSERT_TRUE(built) << built.error();
  auto& app = built.value();
  std::vector<std::string> steps;

  std::string failure;
  int code = app.run([&](shell::AppHandle& handle, const shell::RunEvent& event) {
    handle_run_event(handle, event);
    if (event.kind != shell::RunEventKind::Ready) return;
    failure = live_through(handle, steps);
    handle.exit(failure.empty() ? 0 : 1);
  });
  EXPECT_EQ(failure, "");
  EXPECT_EQ(code, 0);
  EXPECT_EQ(steps, (std::vector<std::string>{"no swipe", "no GL driver", "destroyed", "rebuilt", "error page"}));
}
