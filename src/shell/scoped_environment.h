// An environment variable set for a scope, then put back as it was.
#pragma once

#include <optional>
#include <string>

namespace shell {

// Sets `name` to `value` until destroyed, then restores the earlier value or
// removes the variable. Adding a variable may move the environment's array,
// which another thread reading it at that moment would not survive: create
// these before the program starts threads. Putting back only replaces or
// removes an entry in place, so the end of the scope may come later.
class ScopedEnvironmentVariable {
 public:
  ScopedEnvironmentVariable(std::string name, const std::string& value);
  ~ScopedEnvironmentVariable();
  ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
  ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

}  // namespace shell
