// One small interface for the handlers of the shell's URI schemes (the app's
// assets, the page bridge), with no engine in it: the web view layer adapts
// its requests to `SchemeRequest`, so a handler can be built and tested on
// its own.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace shell {

using Headers = std::vector<std::pair<std::string, std::string>>;

struct SchemeAnswer {
  unsigned status = 200;
  std::string body;
  Headers headers;  // Content-Type among them: the engine takes no other
};

struct BodyRead {
  enum class Outcome { Read, TooLarge, Failed } outcome = Outcome::Read;
  std::string body;
};

// One request of a scheme as its handler sees it. Every method runs on the
// main thread.
class SchemeRequest {
 public:
  virtual ~SchemeRequest() = default;
  virtual std::string method() const = 0;
  virtual std::string path() const = 0;
  // A request header, when sent (names compare without case).
  virtual std::optional<std::string> header(std::string_view name) const = 0;
  // The label of the window whose own page (its top document, on the app's
  // origin) made the request; nothing when no such window is known.
  virtual std::optional<std::string> caller() const = 0;
  // Reads the whole body, giving up as soon as it grows past `limit` bytes.
  virtual void read_body(std::size_t limit, std::function<void(BodyRead)> done) = 0;
  // Answers the request; only the first answer counts.
  virtual void finish(SchemeAnswer answer) = 0;
};

class SchemeHandler {
 public:
  virtual ~SchemeHandler() = default;
  // Answers `request` exactly once, now or later.
  virtual void handle(std::shared_ptr<SchemeRequest> request) = 0;
};

}  // namespace shell
