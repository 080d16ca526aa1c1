// The one owner of the running application's state. Internal to the shell.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "application.h"
#include "asset_scheme.h"
#include "event_registry.h"
#include "gobject_ref.h"
#include "ipc_scheme.h"

namespace shell {

inline constexpr const char* kAppScheme = "app";
inline constexpr const char* kAppOrigin = "app://localhost";
inline constexpr const char* kIpcScheme = "ipc";
// The DOM event through which native events reach a page.
inline constexpr const char* kPageEventName = "__shell_event";

class AppState {
 public:
  AppState(ShellContext context, ShellOptions options);
  ~AppState();

  ShellContext context;
  ShellOptions options;
  GRef<GtkApplication> gtk_app;
  GRef<WebKitWebContext> web_context;
  IpcRouter router;
  EventRegistry events;
  std::unique_ptr<TaskRuntime> runtime;
  std::map<std::string, std::unique_ptr<Window>> windows;
  std::vector<std::string> window_order;  // labels, oldest first
  std::vector<WindowEventHandler> window_handlers;
  std::vector<std::unique_ptr<Service>> services;
  std::unique_ptr<AssetScheme> asset_scheme;
  std::unique_ptr<IpcScheme> ipc_scheme;
  SetupHook setup;
  RunEventCallback on_run_event;
  GRef<WebKitUserContentFilter> top_frame_filter;  // none when it could not be compiled
  bool top_frame_rules_pending = false;
  std::vector<std::string> waiting_for_rules;  // windows whose first page waits for them
  bool starting = false;                       // the first activation has begun
  bool ready = false;                          // windows built, setup run
  int exit_code = 0;
  std::weak_ptr<AppState> self;

  AppHandle handle() { return AppHandle(self.lock()); }

  // The web view of the oldest window still there, if any.
  WebKitWebView* oldest_web_view() const;
  // The window whose web view this is, if any.
  Window* window_of(WebKitWebView* view) const;
  static WebViewId id_of(WebKitWebView* view) { return reinterpret_cast<WebViewId>(view); }

  void register_window(std::unique_ptr<Window> window);
  void dispatch_window_event(Window& window, WindowEvent& event);
  // A window is gone: drop it (later, outside its own signal handlers) and
  // tell the pages.
  void window_destroyed(Window& window);
  void run_event(const RunEvent& event);
  // Loads (or compiles, the first time) the top frame's content rules, then
  // lets the windows that wait for them load their pages.
  void compile_top_frame_filter();
  void top_frame_rules_ready(GRef<WebKitUserContentFilter> filter);
  // Builds the configured windows, runs the setup hook, reports ready.
  void start();

  Status emit(const std::optional<std::string>& target, const std::string& event, const nlohmann::json& payload);

  // The label of the window whose page this view shows, when the view
  // belongs to a window.
  std::optional<std::string> caller_of(WebKitWebView* view) const;
  void setup_web_context();
  void setup_automation();
};

}  // namespace shell
