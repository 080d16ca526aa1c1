#include "replaced_process.h"

#include <glib.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <string_view>

namespace shell {
namespace {

// Long enough for any orderly exit; a process that hangs longer does not
// keep the new one from starting.
constexpr int kAwaitMs = 10000;

// What the descriptor named by `fd` is, as /proc tells it.
std::string kind_of(int fd) {
  char target[64] = "";
  std::string link = "/proc/self/fd/" + std::to_string(fd);
  ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
  return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

// The descriptor the variable names, taken out of the environment (the
// processes this one starts must not see it); -1 when it names none.
int handed_fd(const char* variable) {
  const char* value = g_getenv(variable);
  if (!value) return -1;
  std::string text = value;
  g_unsetenv(variable);
  int fd = -1;
  auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), fd);
  if (problem != std::errc{} || end != text.data() + text.size() || fd < 0) return -1;
  return fd;
}

}  // namespace

void await_replaced_process() {
  // Only a pipe is told and closed: the variable could name anything.
  if (int said = handed_fd(kStartedVariable); said >= 0 && kind_of(said).starts_with("pipe:")) {
    while (write(said, "1", 1) < 0 && errno == EINTR) {
    }
    close(said);
  }
  // Only a pidfd is waited on and closed.
  int fd = handed_fd(kReplacedProcessVariable);
  if (fd < 0 || kind_of(fd) != "anon_inode:[pidfd]") return;
  pollfd ended{fd, POLLIN, 0};
  while (poll(&ended, 1, kAwaitMs) < 0 && errno == EINTR) {
  }
  close(fd);
}

}  // namespace shell
