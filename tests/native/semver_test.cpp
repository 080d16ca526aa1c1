/*
 * Checks how version texts are parsed and ordered. Each test sends its texts through parse_semver,
 * and the two ordering tests pass the parsed pairs on to compare, whose result is read by its sign
 * against 0. The tests share no state and need no order.
 */
#include <gtest/gtest.h>

#include "shell/update/semver.h"

using shell::update::compare;
using shell::update::parse_semver;

TEST(SemVer, OrdersByPrecedence) {
  // Each version comes strictly before the next.
  const char* ascending[] = {
      "0.0.1",
      "0.1.0",
      "0.1.9",
      "0.1.10",
      "0.1.32",
      "1.0.0-0.3.7",
      "1.0.0-alpha",
      "1.0.0-alpha.1",
      "1.0.0-alpha.beta",
      "1.0.0-beta",
      "1.0.0-beta.2",
      "1.0.0-beta.11",
      "1.0.0-rc.1",
      "1.0.0",
      "1.0.1-x-y-z.--",
      "1.0.1",
      "2.0.0",
      "10.0.0",
      "99999999999999999999.0.0",
  };
  // Comparing neighbours is enough for a sorted list. The pair 0.1.9 and 0.1.10 fails if numbers
  // are compared as text, and the last major number is too large for 64 bits.
  for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
    auto lower = parse_semver(ascending[i]);
    auto higher = parse_semver(ascending[i + 1]);
    // Both must have parsed before they are dereferenced below.
    ASSERT_TRUE(lower && higher) << ascending[i] << " / " << ascending[i + 1];
    EXPECT_TRUE(compare(*lower, *higher) < 0) << ascending[i] << " < " << ascending[i + 1];
    EXPECT_TRUE(compare(*higher, *lower) > 0) << ascending[i + 1] << " > " << ascending[i];
  }
}

TEST(SemVer, BuildMetadataHasNoPrecedence) {
  const std::pair<const char*, const char*> equal[] = {
      {"1.0.0+build.1", "1.0.0"},
      {"1.0.0+001", "1.0.0+exp.sha.5114f85"},
      {"1.0.0-beta+exp.sha.5114f85", "1.0.0-beta"},
  };
  for (auto [a, b] : equal) {
    auto x = parse_semver(a), y = parse_semver(b);
    ASSERT_TRUE(x && y) << a << " / " << b;
    EXPECT_TRUE(compare(*x, *y) == 0) << a << " = " << b;
  }
}

// Leading zeros are refused in the three numbers and in a numeric pre-release part such as "-01",
// though build metadata may have them, as "+001" above does.
TEST(SemVer, RefusesWhatIsNotASemanticVersion) {
  for (const char* text :
       {"", "1", "1.0", "1.0.0.0", "01.0.0", "1.00.0", "1.0.0-01", "v1.0.0", " 1.0.0", "1.0.0 ", "1.0.0-", "1.0.0+",
        "1.0.0-a..b", "1.0.0+a..b", "1.0.0-α", "1.0.-1", "a.b.c", "1.0.0-a+b+c"}) {
    EXPECT_FALSE(parse_semver(text)) << '"' << text << '"';
  }
}
