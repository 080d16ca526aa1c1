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

bool is_pidfd(int fd) {
  char target[64] = "";
  std::string link = "/proc/self/fd/" + std::to_string(fd);
  ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
  return length > 0 && std::string_view(target, static_cast<std::size_t>(length)) == "anon_inode:[pidfd]";
}

}  // namespace

void await_replaced_process() {
  const char* value = g_getenv(kReplacedProcessVariable);
  if (!value) return;
  std::string text = value;
  // Processes this one starts must not see it.
  g_unsetenv(kReplacedProcessVariable);
  int fd = -1;
  auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), fd);
  // Only a pidfd is waited on and closed: the variable could name anything.
  if (problem != std::errc{} || end != text.data() + text.size() || fd < 0 || !is_pidfd(fd)) return;
  pollfd ended{fd, POLLIN, 0};
  while (poll(&ended, 1, kAwaitMs) < 0 && errno == EINTR) {
  }
  close(fd);
}

}  // namespace shell
