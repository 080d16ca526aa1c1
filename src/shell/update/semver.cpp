/*
 * Parses semantic version texts and orders them by precedence. parse_semver cuts the text from the
 * right, first the build part, then the pre-release, then the three numbers, and gives nothing at
 * the first part that breaks the grammar. compare relies on that strictness: its number comparison
 * goes by text length first, which holds only for digit texts without leading zeros. A SemVer
 * filled in by other means must keep the same rules.
 */
#include "semver.h"

#include <algorithm>

namespace shell::update {
namespace {

bool is_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "0" and "10" pass, "01" does not; compare_numbers needs this.
bool is_numeric_part(std::string_view text) { return is_digits(text) && (text.size() == 1 || text[0] != '0'); }

bool is_identifier(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
  });
}

// Keeps empty parts, so "1..2" gives "1", "" and "2", and the callers' checks refuse the empty
// one. The views point into the caller's text.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    auto at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// Digit texts without leading zeros: the longer is the larger.
std::strong_ordering compare_numbers(std::string_view a, std::string_view b) {
  // "10" against "9" is settled by length, 2 over 1; with equal lengths text order is number
  // order.
  if (a.size() != b.size()) return a.size() <=> b.size();
  return a.compare(b) <=> 0;
}

}  // namespace

std::optional<SemVer> parse_semver(std::string_view text) {
  SemVer version;
  // The build part goes first because it may hold a "-": in "1.0.0+a-b" that dash begins no
  // pre-release.
  if (auto plus = text.find('+'); plus != std::string_view::npos) {
    auto build = text.substr(plus + 1);
    for (auto part : split(build, '.'))
      if (!is_identifier(part)) return std::nullopt;
    version.build = std::string(build);
    text = text.substr(0, plus);
  }
  if (auto dash = text.find('-'); dash != std::string_view::npos) {
    for (auto part : split(text.substr(dash + 1), '.')) {
      // "rc.01" is refused for its second identifier; "01a" passes, being alphanumeric.
      if (!is_identifier(part) || (is_digits(part) && !is_numeric_part(part))) return std::nullopt;
      version.prerelease.emplace_back(part);
    }
    text = text.substr(0, dash);
  }
  auto core = split(text, '.');
  if (core.size() != 3) return std::nullopt;
  for (auto part : core)
    if (!is_numeric_part(part)) return std::nullopt;
  version.major = std::string(core[0]);
  version.minor = std::string(core[1]);
  version.patch = std::string(core[2]);
  return version;
}

std::strong_ordering compare(const SemVer& a, const SemVer& b) {
  for (auto [x, y] : {std::pair{&a.major, &b.major}, {&a.minor, &b.minor}, {&a.patch, &b.patch}}) {
    if (auto order = compare_numbers(*x, *y); order != 0) return order;
  }
  // A release comes after its pre-releases.
  if (a.prerelease.empty() != b.prerelease.empty()) {
    return a.prerelease.empty() ? std::strong_ordering::greater : std::strong_ordering::less;
  }
  for (std::size_t i = 0; i < std::min(a.prerelease.size(), b.prerelease.size()); ++i) {
    const auto &x = a.prerelease[i], &y = b.prerelease[i];
    bool x_number = is_digits(x), y_number = is_digits(y);
    if (x_number && y_number) {
      if (auto order = compare_numbers(x, y); order != 0) return order;
    } else if (x_number != y_number) {
      return x_number ? std::strong_ordering::less : std::strong_ordering::greater;
    } else if (auto order = x.compare(y) <=> 0; order != 0) {
      return order;
    }
  }
  // The shared identifiers were equal, so the longer list comes later: "1.0.0-rc" before
  // "1.0.0-rc.1".
  return a.prerelease.size() <=> b.prerelease.size();
}

}  // namespace shell::update
