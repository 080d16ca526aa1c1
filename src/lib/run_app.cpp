/*
 * Starts the program and ends the process with the code the application's loop returns. Control
 * first answers a lone "--version", then fills the builder with services and hooks, builds the
 * AppContext on a thread of its own, turns it into a ShellContext and hands that to the builder.
 * The save dialog and the file system service share one SaveGrants object. A failure at one of
 * these steps is printed to stderr and ends the process with a nonzero code.
 */
#include <pthread.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "app_context.h"
#include "build_settings.h"
#include "config_texts.h"
#include "host.h"
#include "packed_assets.h"
#include "services/dialogs.h"
#include "services/file_system.h"
#include "services/notifications.h"
#include "services/opener.h"
#include "services/process.h"
#include "services/updater.h"

namespace {

constexpr std::size_t kContextStack = 8 * 1024 * 1024;

// The context is large; it is built on a thread with a stack big enough for
// it, and start-up waits for that thread.
shell::Result<AppContext> build_context_on_big_stack() {
  // The thread writes into this object by pointer while it sits on the caller's stack, so the join
  // below has to come before the return.
  struct Job {
    shell::AssetTable assets;
    std::optional<shell::Result<AppContext>> result;
  } job{packed_assets(), std::nullopt};

  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kContextStack);
  pthread_t thread;
  int failed = pthread_create(
      &thread, &attributes,
      [](void* data) -> void* {
        auto* job = static_cast<Job*>(data);
        // An exception leaving a thread's function would end the whole process, so it becomes an
        // Error the caller can print.
        try {
          job->result.emplace(build_app_context(std::move(job->assets)));
        } catch (const std::exception& error) {
          job->result.emplace(shell::Error{error.what()});
        } catch (...) {
          job->result.emplace(shell::Error{"unknown failure"});
        }
        return nullptr;
      },
      &job);
  pthread_attr_destroy(&attributes);
  // pthread_create returns its error number instead of setting errno. Without a thread `result`
  // stays empty, so neither the join nor the dereference below may be reached.
  if (failed) {
    std::cerr << "fatal: cannot create a thread with an 8 MiB stack: " << std::strerror(failed) << std::endl;
    std::exit(1);
  }
  pthread_join(thread, nullptr);
  return std::move(*job.result);
}

shell::ShellContext shell_context(AppContext context, bool test_build) {
  shell::ShellContext shell;
  shell.name = context.config.appName;
  shell.version = context.config.version;
  shell.identifier = context.config.bundleId;
  shell.windows = std::move(context.config.windowDefinitions);
  shell.csp = std::move(context.config.contentSecurityPolicy);
  shell.assets = std::move(context.assets);
  shell.permissions = std::move(context.permissions);
  shell.opener_scope = std::move(context.openerUrlScope);
  shell.default_window_icon_png = std::string(default_window_icon_png());
  shell.updater_settings = std::move(context.config.updaterSettings.value);
  // Plain http updates from loopback follow the test build flag alone; no setting in the context
  // can turn them on.
  shell.updates_over_loopback_http = test_build;
  return shell;
}

// The engine settings the program runs with: this machine's. For the
// benches ORVELLO_BENCH_ENGINE overrides them: "compositing=on|off".
shell::EngineOptions engine_options() {
  auto engine = shell::EngineOptions::for_machine();
  const char* bench = std::getenv("ORVELLO_BENCH_ENGINE");
  if (!bench) return engine;
  std::string spec(bench);
  // For "compositing=off,x" the first item ends at 15, the next runs from 16 to 17, and start
  // becomes 18, past the size, which ends the loop. Unknown items change nothing; of two
  // compositing items the last one wins.
  for (std::size_t start = 0; start <= spec.size();) {
    std::size_t end = spec.find(',', start);
    if (end == std::string::npos) end = spec.size();
    std::string item = spec.substr(start, end - start);
    if (item == "compositing=off") engine.accelerated_compositing = false;
    if (item == "compositing=on") engine.accelerated_compositing = true;
    start = end + 1;
  }
  return engine;
}

shell::ShellOptions read_options(int argc, char** argv, bool automation_allowed) {
  shell::ShellOptions options;
  for (int i = 1; i < argc; ++i) {
    // Where automation is not allowed the flag is passed over like an unknown argument, without an
    // error.
    if (automation_allowed && std::strcmp(argv[i], "--automation") == 0) options.automation = true;
  }
  options.engine = engine_options();
  // Taken while the builder is being filled, before the context is built, so a time measured from
  // this mark includes that work.
  if (std::getenv("ORVELLO_BENCH_FIRST_PAINT")) options.first_paint_mark_from = g_get_monotonic_time();
  return options;
}

}  // namespace

void run_app(int argc, char** argv, bool test_build) {
  // An updater asks a program it unpacked whether it starts here at all:
  // the answer comes before anything else runs.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::cout << build_settings().version << std::endl;
    std::exit(0);
  }
  shell::ApplicationBuilder builder;
  // What the save dialog answers, the file system may write.
  auto save_grants = std::make_shared<shell::SaveGrants>();
  builder.service(std::make_unique<shell::OpenerService>())
      .service(std::make_unique<shell::UpdaterService>())
      .service(std::make_unique<shell::ProcessService>())
      .service(std::make_unique<shell::DialogService>(save_grants))
      .service(std::make_unique<shell::FileSystemService>(save_grants))
      .service(std::make_unique<shell::NotificationService>())
      .setup(setup_app)
      .command_handler(dispatch_app_command)
      .on_window_event(handle_window_event)
      .native_event(kMainWindowHide)
      .options(read_options(argc, argv, test_build));

  auto context = build_context_on_big_stack();
  if (!context) {
    std::cerr << "failed to create the application context: " << context.error() << std::endl;
    std::exit(101);
  }

  auto app = builder.build(shell_context(std::move(context).value(), test_build));
  if (!app) {
    std::cerr << "error while building the application: " << app.error() << std::endl;
    std::exit(1);
  }
  int code = app.value().run(handle_run_event);
  std::exit(code);
}
