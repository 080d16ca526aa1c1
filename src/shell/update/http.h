// Downloads for the updater over libcurl: https only (plain http only to
// this machine's loopback addresses, and only in builds made for tests),
// every redirect checked the same way, with limits on size and time.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "../result.h"

namespace shell::update {

struct FetchLimits {
  std::uint64_t max_bytes;
  std::chrono::milliseconds connect_timeout;
  std::chrono::milliseconds total_timeout;
  // A transfer slower than this many bytes a second for `stall_time` ends.
  long stall_bytes_per_second;
  std::chrono::seconds stall_time;
};

// Plain http at all: a build made for tests fetches from this machine's
// loopback addresses without TLS; a product never does (a redirect could
// otherwise lead it to a local service).
enum class PlainHttp { Refused, ToLoopback };

// Whether the updater may fetch `url`: https, or http to a loopback host
// when `plain_http` allows it.
Status fetch_allowed(std::string_view url, PlainHttp plain_http);

// Fetches `url` and hands the body to `sink` in pieces; an error from
// `sink` stops the transfer with that error. Anything but a 200 answer
// (after redirects) fails; the body of an error or a redirect is not read.
Status fetch(const std::string& url, const FetchLimits& limits, PlainHttp plain_http, const std::string& user_agent,
             const std::function<Status(std::string_view)>& sink);

// The whole body as text.
Result<std::string> fetch_text(const std::string& url, const FetchLimits& limits, PlainHttp plain_http,
                               const std::string& user_agent);

}  // namespace shell::update
