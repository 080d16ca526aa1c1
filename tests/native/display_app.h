// For the tests that run the real application in real windows on the test
// session's display: waits on the main loop, and the application's context
// under a name of its own (so it may run beside the program).
#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "lib/app_context.h"
#include "lib/host.h"
#include "lib/packed_assets.h"
#include "shell/application.h"
#include "shell/gobject_ref.h"

namespace display_app {

// The shown file chooser dialog of this process, if there is one.
inline GtkFileChooserDialog* shown_file_chooser() {
  shell::GHandle<GList, g_list_free> windows(gtk_window_list_toplevels());
  for (GList* item = windows.get(); item; item = item->next) {
    if (GTK_IS_FILE_CHOOSER_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data))) {
      return GTK_FILE_CHOOSER_DIALOG(item->data);
    }
  }
  return nullptr;
}

// Runs the main loop until `done` holds.
inline void until(const std::function<bool()>& done) {
  while (!done()) g_main_context_iteration(nullptr, TRUE);
}

// The same with a budget, for a wait whose failure would otherwise hang.
inline bool until_within(std::chrono::seconds budget, const std::function<bool()>& done) {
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

// Runs `script` in the page's world and answers its value as JSON text
// ("null" when it failed).
inline std::string evaluate(WebKitWebView* view, const std::string& script) {
  struct Outcome {
    bool done = false;
    std::string json = "null";
  } outcome;
  webkit_web_view_evaluate_javascript(
      view, script.c_str(), -1, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* out = static_cast<Outcome*>(data);
        auto value = shell::adopt(webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, nullptr));
        shell::GCharPtr json(value ? jsc_value_to_json(value.get(), 0) : nullptr);
        if (json) out->json = json.get();
        out->done = true;
      },
      &outcome);
  until([&] { return outcome.done; });
  return outcome.json;
}

// Waits until the page's process runs scripts: a process still starting
// must not be ended (the engine takes that for a failed start and ends the
// program).
inline void until_page_answers(WebKitWebView* view) {
  until([view] { return evaluate(view, "document.readyState") != "null"; });
}

// This process's web processes, found through its children.
inline std::vector<pid_t> web_processes() {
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

namespace detail {
inline shell::ShellContext context(const std::string& identifier) {
  auto built = build_app_context(packed_assets());
  EXPECT_TRUE(built) << built.error();
  AppContext app = std::move(built).value();
  shell::ShellContext shell;
  shell.name = app.config.appName;
  shell.version = app.config.version;
  shell.identifier = identifier;
  shell.windows = app.config.windowDefinitions;
  shell.csp = app.config.contentSecurityPolicy;
  shell.assets = app.assets;
  shell.permissions = app.permissions;
  shell.opener_scope = app.openerUrlScope;
  return shell;
}
}  // namespace detail

// Runs the application with the host's hooks and `options`, drawn without
// compositing as on a machine without a GPU, under `identifier` (not the
// program's: it may run beside it), and runs `steps` at its ready event; the
// application ends with them. Expects them to answer no failure and the
// application to end well.
inline void run_steps(const std::string& identifier, shell::ShellOptions options,
                      const std::function<std::string(shell::AppHandle&)>& steps) {
  options.engine.accelerated_compositing = false;
  auto built = shell::ApplicationBuilder()
                   .setup(setup_app)
                   .on_window_event(handle_window_event)
                   .options(options)
                   .build(detail::context(identifier));
  ASSERT_TRUE(built) << built.error();
  std::string failure;
  int code = built.value().run([&](shell::AppHandle& handle, const shell::RunEvent& event) {
    handle_run_event(handle, event);
    if (event.kind != shell::RunEventKind::Ready) return;
    failure = steps(handle);
    handle.exit(failure.empty() ? 0 : 1);
  });
  EXPECT_EQ(failure, "");
  EXPECT_EQ(code, 0);
}

}  // namespace display_app
