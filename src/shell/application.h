// The web-view shell: an application of web-view windows on GTK 3 and
// WebKitGTK, its run events, window events, services and the page bridge.
// It knows nothing of the application it runs.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "asset_table.h"
#include "crash_recovery.h"
#include "csp.h"
#include "ipc.h"
#include "permissions.h"
#include "result.h"
#include "task_runtime.h"
#include "window.h"
#include "window_definition.h"

namespace shell {

// Everything the shell runs with, built once before the application.
struct ShellContext {
  std::string name;
  std::string version;
  std::string identifier;  // reverse-domain; also names the data folder
  std::vector<WindowDefinition> windows;
  ContentSecurityPolicy csp;
  std::shared_ptr<const AssetProvider> assets;
  PermissionTable permissions;
  UrlScope opener_scope;
  std::string default_window_icon_png;  // empty: none
  // The update service's settings: {"endpoints": [...], "pubkey": "..."}.
  nlohmann::json updater_settings;
  // Only in builds made for tests: updates may come over plain http from
  // this machine's loopback addresses.
  bool updates_over_loopback_http = false;
};

enum class RunEventKind { Ready, Reopen, ExitRequested, Exit };
struct RunEvent {
  RunEventKind kind;
  int exit_code = 0;
};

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

class AppState;
class Service;

// A cheap, copyable handle to the running application. Window methods are
// for the main thread; tasks reach windows through `runtime().on_main`.
class AppHandle {
 public:
  explicit AppHandle(std::shared_ptr<AppState> state) : state_(std::move(state)) {}

  const ShellContext& context() const;
  TaskRuntime& runtime() const;

  Window* window(const std::string& label) const;
  std::vector<std::string> window_labels() const;
  Result<Window*> create_window(const WindowDefinition& definition, NewWindowHandler new_window) const;

  // Sends an event to every listening page, or to the pages labelled `target`.
  Status emit(const std::string& event, const nlohmann::json& payload) const;
  Status emit_to(const std::string& target, const std::string& event, const nlohmann::json& payload) const;

  void exit(int code) const;

  AppState& state() const { return *state_; }

 private:
  std::shared_ptr<AppState> state_;
};

using SetupHook = std::function<Status(AppHandle&)>;
using WindowEventHandler = std::function<void(AppHandle&, Window&, WindowEvent&)>;
using RunEventCallback = std::function<void(AppHandle&, const RunEvent&)>;
// The application's own commands (see CommandHandler), with the application.
using AppCommandHandler = std::function<bool(AppHandle&, CommandRequest&)>;

// A group of bridge operations ("service.operation") the shell answers.
class Service {
 public:
  virtual ~Service() = default;
  virtual std::string name() const = 0;
  virtual void install(IpcRouter& router, AppHandle app) = 0;
};

class Application {
 public:
  Application(Application&&) noexcept;
  ~Application();
  // Runs the event loop until the application exits; answers the exit code.
  int run(RunEventCallback on_run_event);
  AppHandle handle() const;

 private:
  friend class ApplicationBuilder;
  explicit Application(std::shared_ptr<AppState> state);
  std::shared_ptr<AppState> state_;
};

class ApplicationBuilder {
 public:
  ApplicationBuilder();
  ~ApplicationBuilder();
  ApplicationBuilder& service(std::unique_ptr<Service> service);
  ApplicationBuilder& setup(SetupHook hook);
  ApplicationBuilder& command_handler(AppCommandHandler handler);
  ApplicationBuilder& on_window_event(WindowEventHandler handler);
  // An event that only the application's native code sends: pages may
  // listen to it but not send it (as every "shell:" event).
  ApplicationBuilder& native_event(std::string event);
  ApplicationBuilder& options(ShellOptions options);

  Result<Application> build(ShellContext context);

 private:
  std::vector<std::unique_ptr<Service>> services_;
  SetupHook setup_;
  AppCommandHandler commands_;
  std::vector<WindowEventHandler> window_handlers_;
  std::vector<std::string> native_events_;
  ShellOptions options_;
};

}  // namespace shell
