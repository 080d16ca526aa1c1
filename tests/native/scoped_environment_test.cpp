// A variable set for a scope is put back as it was: restored or removed.
#include "shell/scoped_environment.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The test sets, reads and removes just this one variable, so the rest of the environment stays
// untouched.
constexpr const char* kName = "ORVELLO_SCOPED_ENVIRONMENT_TEST";

// g_getenv answers null for an unset variable and "" for one set to nothing; the optional keeps
// the two apart.
std::optional<std::string> read() {
  const char* value = g_getenv(kName);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(ScopedEnvironmentVariable, SetsForTheScopeThenPutsBackWhatWasThere) {
  // Unset and empty are separate cases: putting "" back by unsetting the variable would pass for
  // one and fail for the other.
  for (std::optional<std::string> before :
       {std::optional<std::string>(), std::optional<std::string>("earlier"), std::optional<std::string>("")}) {
    SCOPED_TRACE(before ? "\"" + *before + "\"" : "unset");
    if (before) {
      g_setenv(kName, before->c_str(), TRUE);
    } else {
      g_unsetenv(kName);
    }
    {
      shell::ScopedEnvironmentVariable scoped(kName, "/dev/null");
      EXPECT_EQ(read(), "/dev/null");
    }
    EXPECT_EQ(read(), before);
  }
  // The last round leaves the variable set to "", so it is removed for whatever runs later in this
  // process.
  g_unsetenv(kName);
}

}  // namespace
