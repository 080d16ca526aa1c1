// The one owner of the running application's state: its windows, the web
// context with the shell's schemes, the event bus and the hooks. Internal
// to the shell: the application's code and the services reach it through
// AppHandle, windows through WindowHost.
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
#include "origins.h"

namespace shell {

class AppState final : public WindowHost {
 public:
  static std::shared_ptr<AppState> create(ShellContext context, ShellOptions options);
  ~AppState();
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

  // What its windows need of it.
  const ShellOptions& options() const override { return options_; }
  GtkApplication* gtk_application() const override { return gtk_app_.get(); }
  WebKitWebContext* web_context() const override { return web_context_.get(); }
  WebKitWebView* oldest_web_view() const override;
  GtkWindow* gtk_window(const std::string& label) const override;
  void load_when_ready(Window& window) override;
  void window_event(Window& window, WindowEvent& event) override;
  // A window is gone: drop it (later, outside its own signal handlers) and
  // tell the pages.
  void window_destroyed(Window& window) override;
  void document_changed(Window& window) override;

 private:
  // The application's own face: the handle, the application and its builder.
  friend class AppHandle;
  friend class Application;
  friend class ApplicationBuilder;

  AppState(ShellContext context, ShellOptions options);

  AppHandle handle() { return AppHandle(self_.lock()); }
  Window* window(const std::string& label) const;
  // The window whose web view this is, if any.
  Window* window_of(WebKitWebView* view) const;
  static WebViewId id_of(WebKitWebView* view) { return reinterpret_cast<WebViewId>(view); }
  // The label of the window whose page this view shows, when the view
  // belongs to a window.
  std::optional<std::string> caller_of(WebKitWebView* view) const;

  void register_window(std::unique_ptr<Window> window);
  void run_event(const RunEvent& event);
  // Loads (or compiles, the first time) the top frame's content rules, then
  // lets the windows that wait for them load their pages.
  void compile_top_frame_filter();
  void top_frame_rules_ready(GRef<WebKitUserContentFilter> filter);
  // Builds the configured windows, runs the setup hook, reports ready.
  void start();
  Status emit(const std::optional<std::string>& target, const std::string& event, const nlohmann::json& payload);
  void setup_web_context();
  void setup_automation();

  ShellContext context_;
  ShellOptions options_;
  GRef<GtkApplication> gtk_app_;
  GRef<WebKitWebContext> web_context_;
  IpcRouter router_;
  EventRegistry events_;
  std::unique_ptr<TaskRuntime> runtime_;
  std::map<std::string, std::unique_ptr<Window>> windows_;
  std::vector<std::string> window_order_;  // labels, oldest first
  std::vector<WindowEventHandler> window_handlers_;
  std::vector<std::unique_ptr<Service>> services_;
  std::unique_ptr<AssetScheme> asset_scheme_;
  std::unique_ptr<IpcScheme> ipc_scheme_;
  SetupHook setup_;
  RunEventCallback on_run_event_;
  GRef<WebKitUserContentFilter> top_frame_filter_;  // none when it could not be compiled
  bool top_frame_rules_pending_ = false;
  std::vector<std::string> waiting_for_rules_;  // windows whose first page waits for them
  bool starting_ = false;                       // the first activation has begun
  bool ready_ = false;                          // windows built, setup run
  int exit_code_ = 0;
  std::weak_ptr<AppState> self_;
};

}  // namespace shell
