#include "process.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "../app_state.h"
#include "../replaced_process.h"
#include "../update/installation.h"
#include "updater.h"

namespace shell {
namespace {

constexpr int kHandedFd = 3;

std::vector<std::string> own_arguments() {
  std::ifstream file("/proc/self/cmdline", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::string> arguments;
  for (std::size_t at = 0; at < text.size();) {
    auto end = text.find('\0', at);
    if (end == std::string::npos) end = text.size();
    arguments.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  if (!arguments.empty()) arguments.erase(arguments.begin());  // the program's own name
  return arguments;
}

// The installed program when this one runs from an update folder, else this
// very program.
std::filesystem::path restart_target() {
  auto executable = running_executable();
  if (auto installation = update::find_installation(executable)) return installation.value().launch_path();
  return executable;
}

// Gives up the application's name on the session bus, so the next process
// to ask for it gets it even while this one is still ending.
void release_bus_name(AppHandle& app) {
  GApplication* application = G_APPLICATION(app.state().gtk_app.get());
  GDBusConnection* bus = g_application_get_dbus_connection(application);
  const char* id = g_application_get_application_id(application);
  if (!bus || !id || g_application_get_is_remote(application)) return;
  GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                "org.freedesktop.DBus", "ReleaseName", g_variant_new("(s)", id),
                                                G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
  if (reply) g_variant_unref(reply);
}

Status start_program(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  if (access(program.c_str(), X_OK) != 0) {
    return Error{"cannot start \"" + program.string() + "\": " + std::strerror(errno)};
  }
  int self = static_cast<int>(syscall(SYS_pidfd_open, getpid(), 0));
  if (self < 0) return Error{std::string("cannot hand this process over: ") + std::strerror(errno)};

  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  char** environment =
      g_environ_setenv(g_get_environ(), kReplacedProcessVariable, std::to_string(kHandedFd).c_str(), TRUE);
  const gint source_fds[] = {self};
  const gint target_fds[] = {kHandedFd};
  GError* error = nullptr;
  gboolean started = g_spawn_async_with_pipes_and_fds(nullptr, argv.data(), environment, G_SPAWN_CHILD_INHERITS_STDIN,
                                                      nullptr, nullptr, -1, -1, -1, source_fds, target_fds, 1, nullptr,
                                                      nullptr, nullptr, nullptr, &error);
  g_strfreev(environment);
  close(self);
  GErrorPtr owned(error);
  if (!started) return Error{"cannot start \"" + program.string() + "\": " + (error ? error->message : "")};
  return success();
}

}  // namespace

ProcessService::ProcessService() : arguments_(own_arguments()) { await_replaced_process(); }

void ProcessService::install(IpcRouter& router, AppHandle app) {
  router.add_service(
      "process.restart", {},
      [app, arguments = arguments_](const CallContext&, const nlohmann::json&, Responder responder) mutable {
        if (auto started = start_program(restart_target(), arguments); !started) {
          return responder.reject(started.error());
        }
        release_bus_name(app);
        responder.resolve(nullptr);
        // After the answer, which is queued on the main loop first.
        app.runtime().post_to_main([app] { app.exit(0); });
      });
}

}  // namespace shell
