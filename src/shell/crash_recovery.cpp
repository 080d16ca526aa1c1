/*
 * Steps through the back-off waits, one per crash in a run.
 */
#include "crash_recovery.h"

namespace shell {

std::optional<std::chrono::milliseconds> CrashRecovery::crashed(Clock::time_point now) {
  if (!last_ || now - *last_ > back_off_.run_ends_after) run_ = 0;
  // Updated even when giving up, so the gap is measured from the latest crash.
  last_ = now;
  if (run_ >= back_off_.reload_after.size()) return std::nullopt;
  return back_off_.reload_after[run_++];
}

}  // namespace shell
