// The permission table: which window may call which service operation, and
// the opener's address scope. Deny by default.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "result.h"

namespace shell {

// Where a call must come from for a grant to apply.
enum class ExecutionContext { Local /* a page under the app's own origin */ };

struct CommandGrant {
  ExecutionContext context = ExecutionContext::Local;
  std::vector<std::string> windows;   // label patterns; '*' matches any run of characters
  std::vector<std::string> webviews;  // label patterns; none set means "by window only"
  std::optional<std::string> scope;   // a named scope the operation applies, if any
};

struct UrlScope {
  std::vector<std::string> allow;  // patterns tried in order
  std::vector<std::string> deny;
  // Whether an address passes: matches an allow pattern and no deny pattern.
  bool permits(const std::string& url) const;
};

// One window's permission set.
struct PermissionSet {
  std::string identifier;
  std::vector<std::string> windows;
  std::vector<std::string> operations;
};

class PermissionTable {
 public:
  PermissionTable() = default;
  explicit PermissionTable(const std::vector<PermissionSet>& sets);
  // Each operation with its grants, as compiled from the sets.
  explicit PermissionTable(std::map<std::string, std::vector<CommandGrant>> grants) : grants_(std::move(grants)) {}

  // Whether a call of `operation` from the window `label`, made by a page
  // that is (or is not) under the app's own origin, is allowed.
  bool allows(const std::string& operation, const std::string& label, bool from_app_origin) const;

  const std::map<std::string, std::vector<CommandGrant>>& grants() const { return grants_; }

 private:
  std::map<std::string, std::vector<CommandGrant>> grants_;
};

// '*' matches any run of characters (also none); everything else is exact.
bool glob_match(const std::string& pattern, const std::string& text);

// Puts an address in its normal written form (lower-case scheme and host),
// or nothing when it is not an absolute address.
std::optional<std::string> normalize_url(const std::string& url);

inline constexpr std::size_t kMaxOpenerAddress = 8192;  // bytes

// An address the opener may hand to the system, in its normal form: parsed
// by one URL parser, at most kMaxOpenerAddress bytes, without spaces, control
// characters or backslashes, without a user name or password, with a plain
// host name, and for mail only the subject, body, cc and bcc fields (a mail
// program may attach local files named in others). The error says why not.
Result<std::string> opener_address(const std::string& url);

}  // namespace shell
