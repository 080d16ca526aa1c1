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
#include "csp.h"
#include "ipc.h"
#include "permissions.h"
#include "result.h"
#include "shell_options.h"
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
  // The page of window `label` listens for `event` from now on, or stops.
  Status listen(const std::string& label, const std::string& event) const;
  void unlisten(const std::string& label, const std::string& event) const;
  // Whether only native code sends `event` (every "shell:" event, and those
  // the application reserved).
  bool native_only(const std::string& event) const;

  // Gives up the application's name on the session bus, so that the next
  // process to ask for it gets it even while this one is still ending.
  void release_bus_name() const;
  void exit(int code) const;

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
