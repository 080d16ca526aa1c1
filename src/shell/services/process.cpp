#include "process.h"

#include <fcntl.h>
#include <glib-unix.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "../replaced_process.h"
#include "../update/installation.h"
#include "../update/unique_fd.h"
#include "updater.h"

namespace shell {
namespace {

using update::UniqueFd;

constexpr int kHandedPidfd = 3;
constexpr int kHandedPipe = 4;
// Far more than a program takes to reach its start on a loaded machine.
constexpr guint kStartLimitMs = 10000;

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

// A process started by a restart, until it says it runs.
struct Started {
  GPid pid;
  UniqueFd said;  // the read end of the pipe it says it on
};

Result<Started> start_program(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  if (access(program.c_str(), X_OK) != 0) {
    return Error{"cannot start \"" + program.string() + "\": " + std::strerror(errno)};
  }
  UniqueFd self(static_cast<int>(syscall(SYS_pidfd_open, getpid(), 0)));
  if (!self) return Error{std::string("cannot hand this process over: ") + std::strerror(errno)};
  int pipe_ends[2];
  if (pipe2(pipe_ends, O_CLOEXEC) != 0)
    return Error{std::string("cannot hand this process over: ") + std::strerror(errno)};
  UniqueFd said(pipe_ends[0]);
  UniqueFd tell(pipe_ends[1]);

  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  GHandle<gchar*, g_strfreev> environment(g_environ_setenv(
      g_environ_setenv(g_get_environ(), kReplacedProcessVariable, std::to_string(kHandedPidfd).c_str(), TRUE),
      kStartedVariable, std::to_string(kHandedPipe).c_str(), TRUE));
  const gint source_fds[] = {self.get(), tell.get()};
  const gint target_fds[] = {kHandedPidfd, kHandedPipe};
  GPid pid = 0;
  GError* error = nullptr;
  gboolean started = g_spawn_async_with_pipes_and_fds(
      nullptr, argv.data(), environment.get(),
      static_cast<GSpawnFlags>(G_SPAWN_CHILD_INHERITS_STDIN | G_SPAWN_DO_NOT_REAP_CHILD), nullptr, nullptr, -1, -1, -1,
      source_fds, target_fds, 2, &pid, nullptr, nullptr, nullptr, &error);
  GErrorPtr owned(error);
  if (!started) return Error{"cannot start \"" + program.string() + "\": " + (error ? error->message : "")};
  return Started{pid, std::move(said)};
}

// Waits on the main loop for the new process to say it runs: only then does
// this one end. One that ends first, or says nothing in time, did not
// start (a program for another machine, a library missing): it is ended,
// and this one runs on.
class StartWatch {
 public:
  static void begin(AppHandle app, Responder responder, Started started) {
    auto* watch = new StartWatch{std::move(app), std::move(responder), std::move(started)};
    watch->heard_ = g_unix_fd_add(watch->started_.said.get(), static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
                                  on_said, watch);
    watch->too_late_ = g_timeout_add(kStartLimitMs, on_too_late, watch);
  }

 private:
  StartWatch(AppHandle app, Responder responder, Started started)
      : app_(std::move(app)), responder_(std::move(responder)), started_(std::move(started)) {}

  static gboolean on_said(gint fd, GIOCondition, gpointer self_ptr) {
    auto* self = static_cast<StartWatch*>(self_ptr);
    char byte = 0;
    ssize_t got = 0;
    while ((got = read(fd, &byte, 1)) < 0 && errno == EINTR) {
    }
    self->heard_ = 0;
    self->end(got == 1);
    return G_SOURCE_REMOVE;
  }

  static gboolean on_too_late(gpointer self_ptr) {
    auto* self = static_cast<StartWatch*>(self_ptr);
    self->too_late_ = 0;
    self->end(false);
    return G_SOURCE_REMOVE;
  }

  // The watch goes with its end, and its other source with it.
  void end(bool runs) {
    std::unique_ptr<StartWatch> owned(this);
    if (heard_) g_source_remove(heard_);
    if (too_late_) g_source_remove(too_late_);
    GPid pid = started_.pid;
    if (!runs) kill(pid, SIGKILL);
    g_child_watch_add(
        pid, [](GPid done, gint, gpointer) { g_spawn_close_pid(done); }, nullptr);
    if (!runs) return responder_.reject("the restarted program did not start; this one runs on");
    app_.release_bus_name();
    responder_.resolve(nullptr);
    // After the answer, which is queued on the main loop first.
    app_.runtime().post_to_main([app = app_] { app.exit(0); });
  }

  AppHandle app_;
  Responder responder_;
  Started started_;
  guint heard_ = 0;
  guint too_late_ = 0;
};

}  // namespace

ProcessService::ProcessService() : arguments_(own_arguments()) { await_replaced_process(); }

void ProcessService::install(IpcRouter& router, AppHandle app) {
  router.add_service(
      "process.restart", {},
      [app, arguments = arguments_](const CallContext&, const nlohmann::json&, Responder responder) mutable {
        auto started = start_program(restart_target(), arguments);
        if (!started) return responder.reject(started.error());
        StartWatch::begin(app, std::move(responder), std::move(started).value());
      });
}

}  // namespace shell
