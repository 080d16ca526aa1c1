#include <gtest/gtest.h>

#include "shell/crash_recovery.h"

using namespace std::chrono_literals;

TEST(CrashRecovery, ReloadsWaitingLongerThenGivesUpUntilARunEnds) {
  shell::CrashRecovery recovery;  // 0 s, 1 s, 5 s, then give up; a run ends after 60 s
  auto t = shell::CrashRecovery::Clock::time_point{} + 1000s;
  struct Step {
    std::chrono::seconds after_previous;
    std::optional<std::chrono::milliseconds> want;
  };
  for (const auto& step : {
           Step{0s, 0ms},
           Step{2s, 1000ms},
           Step{10s, 5000ms},
           Step{30s, std::nullopt},  // the fourth crash of a run: an error page
           Step{59s, std::nullopt},  // still the same run
           Step{61s, 0ms},           // quiet for longer than a run: reloads at once again
           Step{1s, 1000ms},
       }) {
    t += step.after_previous;
    EXPECT_EQ(recovery.crashed(t), step.want) << "after " << step.after_previous.count() << " s";
  }
}
