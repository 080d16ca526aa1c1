// Semantic versions (semver.org 2.0.0): parsing and precedence. Numeric
// parts stay digit texts, so no version is too large to compare.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell::update {

struct SemVer {
  std::string major, minor, patch;      // digits, no leading zeros
  std::vector<std::string> prerelease;  // identifiers after "-"
  std::string build;                    // after "+"; no part in precedence
};

// A strict reading: no "v" prefix, no white space, no leading zeros.
std::optional<SemVer> parse_semver(std::string_view text);

// Precedence: build metadata is ignored, a pre-release comes before its
// release, numeric identifiers come before alphanumeric ones.
std::strong_ordering compare(const SemVer& a, const SemVer& b);

}  // namespace shell::update
