// The update feed: one JSON object that names the newest release.
//
//   {
//     "version": "0.2.0",                       semantic version (required)
//     "notes": "- Faster start",                release notes text (optional)
//     "pubDate": "2026-03-01T12:00:00Z",        RFC 3339 time (optional)
//     "url": "https://host/orvello.tar.gz",     the archive (required)
//     "signature": "untrusted comment: ..."     the archive's .minisig text (required)
//   }
//
// Other keys are ignored, so a feed can grow without breaking older readers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "../result.h"

namespace shell::update {

struct FeedEntry {
  std::string version;  // as written; may not parse as a version
  std::optional<std::string> notes;
  std::optional<std::string> pub_date;
  std::string url;
  std::string signature;
};

Result<FeedEntry> read_feed(std::string_view json_text);

}  // namespace shell::update
