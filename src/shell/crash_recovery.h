// What a window does when its page's process dies: reload the page, waiting
// longer each time it dies again soon after, and give up (an error page of
// our own) once it keeps dying.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

namespace shell {

struct CrashBackOff {
  // The wait before each reload of a run of crashes; one more crash in the
  // run gives up.
  std::vector<std::chrono::milliseconds> reload_after{std::chrono::milliseconds(0), std::chrono::seconds(1),
                                                      std::chrono::seconds(5)};
  // A crash this long after the previous one starts a new run.
  std::chrono::milliseconds run_ends_after = std::chrono::seconds(60);
};

class CrashRecovery {
 public:
  using Clock = std::chrono::steady_clock;
  explicit CrashRecovery(CrashBackOff back_off = {}) : back_off_(std::move(back_off)) {}

  // A crash at `now`: the wait before reloading, or nothing to give up.
  std::optional<std::chrono::milliseconds> crashed(Clock::time_point now);

 private:
  CrashBackOff back_off_;
  std::size_t run_ = 0;
  std::optional<Clock::time_point> last_;
};

}  // namespace shell
